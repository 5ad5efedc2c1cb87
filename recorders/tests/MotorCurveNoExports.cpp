// Provides one C-linkage function that returns 1, and no CreateDisturbanceDataReaderInstance.
extern "C" int MotorCurveNoExportsMarker()
{
    return 1;
}
