void MAIN()
{
    // The built-in rectangle spans -50 to 50: stretched over the whole view, at the depth of its own
    // place just past the near end, in front of everything the view shows.
    vec4 at = MODELVIEWPROJECTION_MATRIX * vec4(0.0, 0.0, 0.0, 1.0);
    POSITION = vec4(VERTEX.xy / 50.0 * at.w, at.z, at.w);
}
