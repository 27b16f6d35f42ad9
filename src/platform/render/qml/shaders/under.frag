void MAIN()
{
    FRAGCOLOR = vec4(underColor.rgb, 1.0);
}
