// The value classes, enumerations, timers and global functions.
function OnDocOpen(doc) {
  var p = new Position(1, 2, 3, 4); p.x = 'x'; p.z = 2.5;
  var f = new Font(); f.Name = 'Arial'; f.Size = 12; f.Bold = true;
  var c = new ColorProperty(); c.Color = RGB(1, 2, 3); c.Mode = ColorState.Transparent;
  var g = new GraphicProperty(); g.Graphic = 'logo.png'; g.Layout = GraphicLayout.Tiled;
  var t = new Timer(); t.Delay = 10; t.SetOnTimer(function () { t.Stop(); }); t.Start(); t.AddEventHandler('OnTimer', function () {}); t.Stop();
  DebugPrint([ObjectType.Button, TextEffect.Shadow, FrameStyle.Neon, FaceStyle.Shaded, JoinFlag.Hidden,
              GraphicDithering.Ordered_8B].join());
  DebugPrint(GetRValue(RGB(255, 0, 0)) + GetPanelWidth() + GetPanelHeight() + typeof GetTickCount());
  SendDigital(1, 1); SendAnalog(2, 3); SendSerial(4, 'text');
  PopUp('text', 9); MessageBox('hello'); PlaySoundFile('beep.wav');
  try { RGB('x', 2, 3); } catch (e) { DebugPrint(e); }
  try { Include(); } catch (e) { DebugPrint(e); }
}
