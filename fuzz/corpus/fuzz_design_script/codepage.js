function OnCreate() { DebugPrint("ιθ cp1252"); }
