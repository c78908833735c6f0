function OnCreate() { DebugPrint("bom é"); }
