/*
 * Exercises a registry of commands that menus and accelerator keys share. A record carries an id,
 * a name, a label and optional callbacks; Update evaluates its rules against a context to give a
 * state, and Run checks them again before calling the handler. The context travels as an untyped
 * pointer, so the caller and the callbacks must agree on its real type. The last test adds a
 * lender, which supplies a different registry and context for the length of one call.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "qvui/commands.h"

namespace {

struct Context {
  bool hasDocument = false;
  bool readOnly = false;
  bool quiet = false;
};

// The cast is unchecked: the rules built on this need a pointer to a Context, as passed to Update
// and Run in these tests.
const Context& Ctx(const void* c) { return *static_cast<const Context*>(c); }

qvui::CommandRule HasDocument() {
  return qvui::CommandRule([](const void* c) { return Ctx(c).hasDocument; });
}
qvui::CommandRule ReadOnly() {
  return qvui::CommandRule([](const void* c) { return Ctx(c).readOnly; });
}

TEST(CommandRegistry, IdsAndNamesAreUniqueAndKeepTheirOrder) {
  qvui::CommandRegistry registry;
  // The larger id is added first, so the checks on All() show that the order is that of adding,
  // not of the ids.
  EXPECT_TRUE(registry.Add(qvui::CommandInfo(57603, "file.save", "&Save", "Ctrl+S")));
  EXPECT_TRUE(registry.Add(qvui::CommandInfo(57601, "file.open", "&Open...", "Ctrl+O")));
  // First a used id with a new name, then a new id with a used name: either clash alone refuses
  // the record. Id 0 is refused too, and the list stays at two records.
  EXPECT_FALSE(registry.Add(qvui::CommandInfo(57603, "file.other", "Other")));
  EXPECT_FALSE(registry.Add(qvui::CommandInfo(1, "file.save", "Other")));
  EXPECT_FALSE(registry.Add(qvui::CommandInfo(0, "zero", "Zero")));
  ASSERT_EQ(registry.All().size(), 2u);
  EXPECT_EQ(registry.All()[0].name, "file.save");
  EXPECT_EQ(registry.FindByName("file.open")->id, 57601u);
  EXPECT_EQ(qvui::CommandRegistry::MenuText(*registry.Find(57603)), "&Save\tCtrl+S");
}

// A record taken out frees its id and name; the others are found where
// they are and keep their order.
TEST(CommandRegistry, ARemovedRecordFreesItsIdAndNameAndTheOthersStay) {
  qvui::CommandRegistry registry;
  for (const auto& [id, name] : {std::pair<UINT, const char*>{10, "a"}, {20, "b"}, {30, "c"}})
    ASSERT_TRUE(registry.Add(qvui::CommandInfo(id, name, name)));
  EXPECT_TRUE(registry.Remove(20));
  EXPECT_FALSE(registry.Remove(20));
  EXPECT_FALSE(registry.Remove(99));
  EXPECT_EQ(registry.Find(20), nullptr);
  EXPECT_EQ(registry.FindByName("b"), nullptr);
  ASSERT_EQ(registry.All().size(), 2u);
  // With "b" gone, "c" moves from index 2 to index 1, so a lookup that kept the old position would
  // miss it.
  EXPECT_EQ(registry.Find(30)->name, "c");
  EXPECT_EQ(registry.FindByName("c")->id, 30u);
  EXPECT_EQ(registry.All()[0].name, "a");
  EXPECT_TRUE(registry.Add(qvui::CommandInfo(20, "b", "b")));
  // A record added again goes to the end and does not get its former middle place back.
  EXPECT_EQ(registry.All().back().id, 20u);
}

TEST(CommandRegistry, RulesCombineWithAndOrNot) {
  qvui::CommandRegistry registry;
  qvui::CommandInfo save(57603, "file.save", "&Save");
  save.run = [](void*) {};
  // The operators don't yield a bool here but build a new rule, which is evaluated with the
  // context of each later Update.
  save.enabledWhen = HasDocument() && !ReadOnly();
  save.decidesWhen = qvui::CommandRule([](const void* c) { return !Ctx(c).quiet; });
  registry.Add(save);
  qvui::CommandInfo either(2, "either", "Either");
  either.run = [](void*) {};
  either.enabledWhen = HasDocument() || ReadOnly();
  either.checkedWhen = ReadOnly();
  registry.Add(either);

  // The inner braces of each row give hasDocument, readOnly and quiet in that order, followed by
  // the four expected results.
  struct Case {
    Context context;
    bool decided, saveEnabled, eitherEnabled, eitherChecked;
  };
  // In the third row the document is open but read-only: save gives true && !true, so it is
  // disabled, while either gives true || true and is both enabled and checked.
  const Case cases[] = {
      {{false, false, false}, true, false, false, false}, {{true, false, false}, true, true, true, false},
      {{true, true, false}, true, false, true, true},     {{false, true, false}, true, false, true, true},
      {{true, false, true}, false, true, true, false},
  };
  for (const Case& c : cases) {
    const qvui::CommandState s = registry.Update(57603, &c.context);
    EXPECT_EQ(s.decided, c.decided);
    // In the last row quiet makes save undecided, and its enabled state is then not compared.
    if (s.decided) {
      EXPECT_EQ(s.enabled, c.saveEnabled);
    }
    const qvui::CommandState e = registry.Update(2, &c.context);
    EXPECT_EQ(e.enabled, c.eitherEnabled);
    EXPECT_EQ(e.checked, c.eitherChecked);
  }
  Context none;
  // An id that isn't registered reports a disabled state, so a caller needs no lookup first.
  EXPECT_FALSE(registry.Update(999, &none).enabled);
}

TEST(CommandRegistry, ACommandRunsItsHandlerOnlyWhenItHasOneAndItsRuleAllowsIt) {
  qvui::CommandRegistry registry;
  int saves = 0;
  qvui::CommandInfo save(57603, "file.save", "&Save");
  save.enabledWhen = HasDocument();
  save.textWhen = [](const void* c) { return Ctx(c).readOnly ? std::string("&Save (read-only)") : std::string(); };
  registry.Add(save);
  // This record gets neither a rule nor a handler; Run on it fails further down for want of a
  // handler alone.
  registry.Add(qvui::CommandInfo(57604, "file.saveas", "Save &As..."));
  Context open{true, false, false};
  // Without a handler: nothing runs and the item is disabled.
  EXPECT_FALSE(registry.HasHandler(57603));
  EXPECT_FALSE(registry.Run(57603, &open));
  EXPECT_FALSE(registry.Update(57603, &open).enabled);
  // A handler can be attached after the record was added, but its id must be registered: 4711 is
  // refused. The lambda refers to the local counter, so the registry must not run it after this
  // test.
  EXPECT_TRUE(
      registry.SetHandler(57603, [&saves](void* c) { saves += static_cast<Context*>(c)->hasDocument ? 1 : 0; }));
  EXPECT_FALSE(registry.SetHandler(4711, [](void*) {}));
  EXPECT_TRUE(registry.HasHandler(57603));
  EXPECT_TRUE(registry.Update(57603, &open).enabled);
  EXPECT_TRUE(registry.Run(57603, &open));
  EXPECT_EQ(saves, 1);
  // A rule that disables the command keeps a key or a stale menu from
  // running it.
  Context empty;
  // Run evaluates the rule against the context it is given now, whatever an earlier Update
  // reported. Here no document is open, so the count stays at 1.
  EXPECT_FALSE(registry.Run(57603, &empty));
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(registry.Run(57604, &open));
  EXPECT_FALSE(registry.Run(4711, &open));
  // The menu text follows the context.
  EXPECT_EQ(registry.Update(57603, &open).text, "");
  Context readOnly{true, true, false};
  EXPECT_EQ(registry.Update(57603, &readOnly).text, "&Save (read-only)");
}

TEST(CommandRegistry, AcceleratorsAreFoundInAnySpelling) {
  qvui::CommandRegistry registry;
  registry.Add(qvui::CommandInfo(57603, "file.save", "&Save", "Ctrl+S"));
  // The last plus sign is the key itself, so splitting at every plus would lose it.
  registry.Add(qvui::CommandInfo(2, "zoom.in", "Zoom &In", "Ctrl++"));
  registry.Add(qvui::CommandInfo(3, "redo", "&Redo", "Shift+Ctrl+Z"));
  EXPECT_EQ(registry.FindByAccelerator("ctrl+s"), 57603u);
  EXPECT_EQ(registry.FindByAccelerator("Control+S"), 57603u);
  EXPECT_EQ(registry.FindByAccelerator("Ctrl++"), 2u);
  // Registered as "Shift+Ctrl+Z" and asked for in another order: both sides have to be brought to
  // one form before they are compared.
  EXPECT_EQ(registry.FindByAccelerator("Ctrl+Shift+Z"), 3u);
  // 0 stands for no match, which is unambiguous because Add refuses 0 as an id.
  EXPECT_EQ(registry.FindByAccelerator("Alt+S"), 0u);
  // The normal form puts the modifiers in the order Ctrl, Alt, Shift and capitalizes each part.
  EXPECT_EQ(qvui::CommandRegistry::NormalizeAccelerator("shift+alt+ctrl+f5"), "Ctrl+Alt+Shift+F5");
}

// A menu runs its chosen entry from the registry its owner lends, with the
// owner's context around the menu's situation, or from its own registry
// over the bare situation when nobody lends one; an id the registry lacks
// runs nothing.
TEST(CommandRegistry, AMenuRunsItsEntryFromTheLentRegistryOrItsOwn) {
  // The lent registry's handlers get this wrapper and reach the menu's situation through its
  // pointer, while the menu's own handlers get the situation directly.
  struct Owner {
    int* situation = nullptr;
  };
  // Both registries hold id 7, so the amount added shows which one ran: 1 for the menu's own, 10
  // for the lent one.
  qvui::CommandRegistry own, lent;
  qvui::CommandInfo bare(7, "menu.own", "Own");
  bare.run = [](void* c) { *static_cast<int*>(c) += 1; };
  own.Add(bare);
  qvui::CommandInfo owned(7, "menu.lent", "Lent");
  owned.run = [](void* c) { *static_cast<Owner*>(c)->situation += 10; };
  lent.Add(owned);
  int situation = 0;
  // An empty lender selects the menu's own registry, and the handler receives the bare situation.
  EXPECT_TRUE(qvui::RunLentAction(qvui::ActionLender(), own, &situation, 7));
  EXPECT_EQ(situation, 1);
  int lendings = 0;
  const qvui::ActionLender lender = [&](void* at, const qvui::ActionUse& use) {
    ++lendings;
    // The context lives on the lender's stack, so it is valid only while use runs; an action must
    // not keep the pointer.
    Owner context{static_cast<int*>(at)};
    use(lent, &context);
  };
  EXPECT_TRUE(qvui::RunLentAction(lender, own, &situation, 7));
  EXPECT_EQ(situation, 11);
  // The lender is asked even for an id that its registry lacks, hence two lendings below although
  // only one action ran through it.
  EXPECT_FALSE(qvui::RunLentAction(lender, own, &situation, 8));
  EXPECT_EQ(situation, 11);
  EXPECT_EQ(lendings, 2);
  std::string label;
  qvui::UseLentActions(lender, own, &situation,
                       [&](const qvui::CommandRegistry& actions, void*) { label = actions.Find(7)->label; });
  EXPECT_EQ(label, "Lent");
}

}  // namespace
