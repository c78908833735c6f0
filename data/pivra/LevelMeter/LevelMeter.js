// Level Meter at run time: the control keeps the level the design gave it
// and the join that changes it.
function LevelMeter(Document, Properties) {
  this.Document = Document;
  this.Name = Properties["#Name"];
  this.Page = Properties["#Page"];
  this.Caption = Properties["Caption"];
  this.LevelJoin = Number(Properties["Level Join"]);
  this.Level = Math.max(0, Math.min(100, Number(Properties["Level"])));
}

LevelMeter.prototype.SetLevel = function (level) {
  this.Level = Math.max(0, Math.min(100, Number(level)));
  return this.Level;
};
