// Check boxes: the states a change passes down to children and up to a
// tri-state parent, radio buttons, disabled boxes and the events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/model/check_states.h"
#include "tests/controls/tree/tree_check.h"

using tree_test::Names;

namespace {

// P (tri-state) with three check boxes C1..C3; R1..R3 radio buttons beside P.
struct CheckFixture {
  // The tree is declared first, so it exists before names and events are used in the constructor.
  TBaseLazyTree tree{nullptr};
  Names names;
  // Holds every OnChecking and OnChecked call in order, as "checking X" or "checked X".
  std::vector<std::string> events;
  CheckFixture() {
    // The first root node becomes P. The other three follow it as siblings and are named R1..R3
    // below.
    tree.SetRootNodeCount(4);
    PLazyNode p = tree.GetFirst();
    names.Add(p, "P");
    tree.SetCheckType(p, ctTriStateCheckBox);
    tree.SetChildCount(p, 3);
    int i = 1;
    for (PLazyNode c = p->FirstChild; c; c = c->NextSibling, ++i) {
      names.Add(c, "C" + std::to_string(i));
      tree.SetCheckType(c, ctCheckBox);
    }
    i = 1;
    for (PLazyNode r = p->NextSibling; r; r = r->NextSibling, ++i) {
      names.Add(r, "R" + std::to_string(i));
      tree.SetCheckType(r, ctRadioButton);
    }
    // Only records the call. It leaves the asked-for state and the allowed flag as they came.
    tree.OnChecking = [this](TBaseLazyTree*, PLazyNode n, TCheckState&, bool&) {
      events.push_back("checking " + names.Of(n));
    };
    tree.OnChecked = [this](TBaseLazyTree*, PLazyNode n) { events.push_back("checked " + names.Of(n)); };
  }
  // names[n] finds the node by the name it was given in the constructor.
  TCheckState State(const char* n) { return tree.GetCheckState(names[n]); }
  void Set(const char* n, TCheckState s) { tree.SetCheckState(names[n], s); }
};

}  // namespace

TEST(LazyTreeChecks, CheckingATriStateParentChecksItsChildren) {
  CheckFixture f;
  f.Set("P", csCheckedNormal);
  // The parent's OnChecking comes first, then each child's checking and checked pair, and the
  // parent's OnChecked comes last.
  EXPECT_EQ(f.events, (std::vector<std::string>{"checking P", "checking C1", "checked C1", "checking C2",
                                                "checked C2", "checking C3", "checked C3", "checked P"}));
  EXPECT_EQ(f.State("P"), csCheckedNormal);
  for (const char* c : {"C1", "C2", "C3"}) EXPECT_EQ(f.State(c), csCheckedNormal) << c;
  EXPECT_EQ(f.tree.CheckedCount(), 4);
  EXPECT_FALSE(f.tree.TreeStates().Contains(tsCheckPropagation));
}

TEST(LazyTreeChecks, ChildrenDecideTheParentsState) {
  CheckFixture f;
  f.Set("C1", csCheckedNormal);
  // With one or two of three children checked the parent is mixed. It becomes checked only when
  // all three are, and unchecked when none is.
  EXPECT_EQ(f.State("P"), csMixedNormal);
  f.Set("C2", csCheckedNormal);
  EXPECT_EQ(f.State("P"), csMixedNormal);
  f.Set("C3", csCheckedNormal);
  EXPECT_EQ(f.State("P"), csCheckedNormal);
  for (const char* c : {"C1", "C2", "C3"}) f.Set(c, csUncheckedNormal);
  EXPECT_EQ(f.State("P"), csUncheckedNormal);
}

TEST(LazyTreeChecks, DisabledChildrenKeepTheirStates) {
  CheckFixture f;
  f.Set("P", csCheckedNormal);
  // Writing the field directly sets a disabled state without going through SetCheckState, so no
  // events fire.
  f.names["C2"]->CheckState = csCheckedDisabled;
  f.Set("P", csUncheckedNormal);
  EXPECT_EQ(f.State("C2"), csCheckedDisabled);
  EXPECT_EQ(f.State("C1"), csUncheckedNormal);
  // C2 stays checked while its siblings are unchecked, so P ends up mixed and not unchecked.
  EXPECT_EQ(f.State("P"), csMixedNormal);

  CheckFixture g;
  g.names["C2"]->CheckState = csUncheckedDisabled;
  g.Set("P", csCheckedNormal);
  EXPECT_EQ(g.State("C2"), csUncheckedDisabled);
  // A child that is unchecked and disabled does not hold the parent back from fully checked.
  EXPECT_EQ(g.State("P"), csCheckedNormal);
}

TEST(LazyTreeChecks, RadioButtonUnchecksItsSiblingsQuietly) {
  CheckFixture f;
  f.Set("R1", csCheckedNormal);
  // The events from R1 are dropped so that only the second call is compared.
  f.events.clear();
  f.Set("R3", csCheckedNormal);
  EXPECT_EQ(f.State("R1"), csUncheckedNormal);
  // R1 goes to unchecked without events of its own.
  EXPECT_EQ(f.events, (std::vector<std::string>{"checking R3", "checked R3"}));
}

TEST(LazyTreeChecks, TheCurrentStateFiresNothing) {
  CheckFixture f;
  f.Set("C1", csUncheckedNormal);
  EXPECT_TRUE(f.events.empty());
  // Once the node is disabled, the change is refused: the state stays and no event fires.
  f.tree.SetDisabled(f.names["C1"], true);
  f.Set("C1", csCheckedNormal);
  EXPECT_TRUE(f.events.empty());
  EXPECT_EQ(f.State("C1"), csUncheckedNormal);
}

TEST(LazyTreeChecks, RefusalsAndReadOnly) {
  CheckFixture f;
  // A refused parent keeps its state and its child's OnChecked does not fire.
  f.tree.OnChecking = [&](TBaseLazyTree*, PLazyNode n, TCheckState&, bool& allowed) {
    // Only P is refused. Its children may change.
    allowed = n != f.names["P"];
  };
  f.Set("C1", csCheckedNormal);
  EXPECT_EQ(f.State("C1"), csCheckedNormal);
  EXPECT_EQ(f.State("P"), csUncheckedNormal);
  // The new handler does not record, so the empty list shows that C1's OnChecked did not fire
  // either.
  EXPECT_TRUE(f.events.empty());
  // The handler may change the state asked for.
  f.tree.OnChecking = [](TBaseLazyTree*, PLazyNode, TCheckState& s, bool&) { s = csMixedNormal; };
  f.Set("P", csCheckedNormal);
  EXPECT_EQ(f.State("P"), csMixedNormal);

  TLTMiscOptions misc = f.tree.TreeOptions().MiscOptions();
  misc.Include(toReadOnly);
  f.tree.TreeOptions().SetMiscOptions(misc);
  // Under toReadOnly, both SetCheckState and SetCheckType leave the node as it was.
  f.Set("C2", csCheckedNormal);
  f.tree.SetCheckType(f.names["C2"], ctRadioButton);
  EXPECT_EQ(f.State("C2"), csUncheckedNormal);
  EXPECT_EQ(f.tree.GetCheckType(f.names["C2"]), ctCheckBox);
}

TEST(LazyTreeChecks, CheckTypeChanges) {
  CheckFixture f;
  f.Set("C1", csCheckedNormal);
  ASSERT_EQ(f.State("P"), csMixedNormal);
  // Turning the mixed tri-state parent into a plain check box resets it to unchecked.
  f.tree.SetCheckType(f.names["P"], ctCheckBox);
  EXPECT_EQ(f.State("P"), csUncheckedNormal);
  // A new box under a checked tri-state parent takes the parent's state.
  CheckFixture g;
  g.Set("P", csCheckedNormal);
  PLazyNode extra = g.tree.AddChild(g.names["P"]);
  g.tree.SetCheckType(extra, ctCheckBox);
  EXPECT_EQ(g.tree.GetCheckState(extra), csCheckedNormal);
}

TEST(LazyTreeChecks, WithoutTrackingNothingPropagates) {
  CheckFixture f;
  TLTAutoOptions autoOptions = f.tree.TreeOptions().AutoOptions();
  // Without toAutoTristateTracking, a parent and its children change independently.
  autoOptions.Exclude(toAutoTristateTracking);
  f.tree.TreeOptions().SetAutoOptions(autoOptions);
  f.Set("P", csCheckedNormal);
  EXPECT_EQ(f.State("C1"), csUncheckedNormal);
  f.Set("C2", csCheckedNormal);
  EXPECT_EQ(f.State("P"), csCheckedNormal);
}

TEST(LazyTreeChecks, SetForAllSkipsDisabledStatesAndInitialises) {
  CheckFixture f;
  // R3's two new children have not been initialized yet.
  f.tree.SetChildCount(f.names["R3"], 2);
  f.names["C2"]->CheckState = csUncheckedDisabled;
  int untouched = 0;
  // The NoInit walk counts nodes still lacking vsInitialized without initializing them itself.
  for (PLazyNode n = f.tree.GetFirstNoInit(); n; n = f.tree.GetNextNoInit(n))
    untouched += !n->States.Contains(vsInitialized);
  int inits = 0;
  f.tree.OnInitNode = [&](TBaseLazyTree*, PLazyNode, PLazyNode, TLazyNodeInitStates&) { ++inits; };
  // Every node counted above is initialized once during this call, as inits == untouched shows.
  f.tree.SetCheckStateForAll(csCheckedNormal, false, true);
  EXPECT_EQ(f.State("C2"), csUncheckedDisabled);
  EXPECT_EQ(f.State("C3"), csCheckedNormal);
  EXPECT_EQ(f.State("P"), csCheckedNormal);
  EXPECT_EQ(f.tree.GetCheckState(f.names["R3"]->FirstChild), csCheckedNormal);
  EXPECT_EQ(inits, untouched);
  EXPECT_GT(untouched, 0);
  f.tree.ClearChecked();
  EXPECT_EQ(f.tree.CheckedCount(), 0);
}

TEST(LazyTreeChecks, StateForms) {
  EXPECT_TRUE(IsCheckedState(csCheckedDisabled));
  EXPECT_FALSE(IsCheckedState(csMixedNormal));
  EXPECT_TRUE(IsDisabledCheckState(csUncheckedDisabled));
  // Each table maps a state to its pressed, unpressed, enabled or toggled form.
  EXPECT_EQ(PressedCheckState[csMixedNormal], csMixedPressed);
  EXPECT_EQ(UnpressedCheckState[csCheckedPressed], csCheckedNormal);
  EXPECT_EQ(EnabledCheckState[csMixedDisabled], csMixedNormal);
  EXPECT_EQ(ToggledCheckState[csMixedPressed], csCheckedPressed);
  // For a tri-state box, mixed advances to checked. A checked radio button stays checked.
  EXPECT_EQ(NextCheckStateFor(ctTriStateCheckBox, csMixedNormal), csCheckedNormal);
  EXPECT_EQ(NextCheckStateFor(ctRadioButton, csCheckedNormal), csCheckedNormal);
  EXPECT_EQ(NextCheckStateFor(ctButton, csCheckedNormal), csUncheckedNormal);
  EXPECT_EQ(NextCheckStateFor(ctNone, csCheckedNormal), csMixedNormal);
}
