void MAIN()
{
    FRAGCOLOR = vec4(0.95, 0.55, 0.2, 1.0);
}
