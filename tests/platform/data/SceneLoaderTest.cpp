/*
 * Drives the scene loader with small JSON files written into a temporary content folder, then
 * checks the objects built or the errors reported. Scene tests go through the fixture's Build,
 * which gathers thrown and collected errors into one list; template tests load a file into a
 * TemplateRef and copy it with GameObject::Instantiate. Door and Garage, registered here, supply
 * the fields, references, lists and operations to decode. The registered names must match those in
 * the JSON, as unknown names are errors.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataError.h"
#include "platform/data/SceneLoader.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

class Door : public Component {
 public:
  int cash = 0;
  float speed = 1;
  std::string label;
  ObjectRef other;
  Ref<Door> twin;
  List<TransformRef> points;
  List<Binding> onOpen;
  // Not registered as a field below, so a scene file cannot set it. It changes through Open, and
  // so shows which Door a binding reached.
  int opened = 0;
  void Open(int n) { opened += n; }
  void Slam() { throw MissingReferenceFault("the object is not set"); }
};

FB_COMPONENT(Door) {
  type.Field("cash", &Door::cash);
  type.Field("speed", &Door::speed);
  type.Field("label", &Door::label);
  type.Field("other", &Door::other);
  type.Field("twin", &Door::twin);
  type.Field("points", &Door::points);
  type.Field("onOpen", &Door::onOpen);
  type.Operation("Open", &Door::Open);
  type.Operation("Slam", &Door::Slam);
}

struct Loader : ::testing::Test {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  void SetUp() override { e = std::make_unique<fbtest::TestEngine>(content.path()); }
  // Builds a one-file scene; returns the errors (empty on success).
  std::vector<std::string> Build(const std::string& json,
                                 std::vector<GameObject*>* roots = nullptr) {
    // Each call overwrites the same path, so the loader's cache is cleared before loading;
    // otherwise a second Build in one test could get the earlier file's contents.
    content.Write("scenes/t.json", json);
    (*e)->loader().ClearCache();
    std::vector<std::string> errors;
    // Some failures are thrown as DataError and others are appended to errors by the loader; the
    // catch folds the first kind into the same list. After a throw, roots stays as the caller
    // passed it.
    try {
      auto parsed = (*e)->loader().LoadFile("scenes/t.json");
      auto built = (*e)->loader().Build(*parsed, errors);
      if (roots) *roots = built;
    } catch (const DataError& err) {
      errors.push_back(err.what());
    }
    return errors;
  }
};

TEST_F(Loader, FieldsAndReferencesResolveWithinTheFile) {
  std::vector<GameObject*> roots;
  // Gate refers to gate2 before that object appears in the file, so references must resolve
  // whatever the order. twin names an object's id and yields the Door on it, while other yields
  // the object itself.
  auto errors = Build(R"({"objects": [
    {"name": "Street", "id": "street", "children": [
      {"name": "A", "id": "a", "position": [1, 2, 3]}, {"name": "B", "id": "b"}]},
    {"name": "Gate", "tag": "Mark", "active": false, "components": [{"type": "Door", "id": "door", "fields": {
      "cash": 25, "speed": 2.5, "label": "bus", "other": {"ref": "street"}, "twin": {"ref": "gate2"},
      "points": [{"ref": "a"}, {"ref": "b"}],
      "onOpen": [{"target": "gate2", "component": "Door", "operation": "Open", "arg": 3}]}}]},
    {"name": "Gate2", "id": "gate2", "components": [{"type": "Door"}]}]})",
                      &roots);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(roots.size(), 3u);
  (*e)->world().SpawnRoots(roots);
  Door* d = roots[1]->GetComponent<Door>();
  EXPECT_EQ(d->cash, 25);
  EXPECT_FLOAT_EQ(d->speed, 2.5f);
  EXPECT_EQ(d->other.Get(), roots[0]);
  EXPECT_EQ(d->twin.Get(), roots[2]->GetComponent<Door>());
  EXPECT_EQ(d->points[0]->position(), (Vec3{1, 2, 3}));
  // points holds entries 0 and 1, so 2 is the first index past the end and must fault.
  EXPECT_THROW(d->points[2], IndexFault);
  EXPECT_EQ(roots[1]->tag(), "Mark");
  EXPECT_FALSE(roots[1]->activeSelf());
  // The binding targets Gate2's Door with arg 3, so opened there goes from 0 to 3, even though
  // Gate, which holds the binding, is inactive.
  d->onOpen[0].Invoke();
  EXPECT_EQ(roots[2]->GetComponent<Door>()->opened, 3);
}

// Every error names the file, the object's path and the unknown name.
TEST_F(Loader, UnknownNamesFailWithFilePathAndName) {
  // mention is text to be found somewhere in the joined errors, not necessarily a whole message.
  // In the out-of-range row, 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit
  // integer but not the int field cash. The last row breaks off inside an object, so the parsing
  // itself fails.
  struct Case {
    const char* json;
    const char* mention;
  } cases[] = {
      {R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", "components": [{"type": "Doorr"}]}]}]})",
       "scenes/t.json: Canvas/Panel: unknown component 'Doorr'"},
      {R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", "components": [
          {"type": "Door", "fields": {"cashh": 1}}]}]}]})",
       "scenes/t.json: Canvas/Panel: unknown field 'Door.cashh'"},
      {R"({"objects": [{"name": "Canvas", "id": "c", "children": [{"name": "Panel", "components": [
          {"type": "Door", "fields": {"onOpen": [{"target": "c", "component": "Door", "operation": "Opn"}]}}]}]}]})",
       "scenes/t.json: Canvas/Panel: Door.onOpen: entry 0: unknown operation 'Door.Opn'"},
      {R"({"objects": [{"name": "Gate", "components": [{"type": "Door", "fields": {"other": {"ref": "nowhere"}}}]}]})",
       "scenes/t.json: Gate: Door.other: no object with id 'nowhere'"},
      {R"({"objects": [{"name": "Gate", "components": [{"type": "Door", "fields": {"cash": "lots"}}]}]})",
       "scenes/t.json: Gate: Door.cash: expected an integer"},
      {R"({"objects": [{"name": "Gate", "components": [{"type": "Door", "fields": {"cash": 18446744073709551615}}]}]})",
       "scenes/t.json: Gate: Door.cash: integer out of range"},
      {R"({"objects": [{"name": "Gate", "components": [{"type": "Door", "fields": {
          "onOpen": [{"target": "g", "component": "Door", "operation": "Open"}]}}]}]})",
       "Door.onOpen: entry 0: no object with id 'g'"},
      {R"({"objects": [{"name": "Gate", "instance": "../outside.json"}]})",
       "leaves the content folder"},
      {R"({"objects": [{"name": "Gate", "colour": "red"}]})",
       "scenes/t.json: Gate: unknown key 'colour'"},
      {R"({"objects": [ {"name": )", "scenes/t.json: not valid JSON"},
  };
  for (auto& c : cases) {
    auto errors = Build(c.json);
    ASSERT_FALSE(errors.empty()) << c.mention;
    std::string all;
    for (auto& err : errors) all += err + "\n";
    EXPECT_NE(all.find(c.mention), std::string::npos) << all;
  }
  // A failed build leaves nothing behind in the world.
  EXPECT_EQ((*e)->world().objectCount(), 0u);
}

// An instance's position replaces that of the template's root and is not added to it: [4, 0, 0]
// over [0, 5, 0] gives (4, 0, 0), not (4, 5, 0). The name is replaced likewise, while cash, which
// the instance does not mention, keeps the template's 7.
TEST_F(Loader, NestedTemplateInstanceTakesItsOwnPose) {
  content.Write("templates/lamp.json", R"({"root": {"name": "Lamp", "position": [0, 5, 0],
      "components": [{"type": "Door", "fields": {"cash": 7}}]}})");
  std::vector<GameObject*> roots;
  auto errors = Build(R"({"objects": [{"name": "Street", "children": [
      {"instance": "templates/lamp.json", "name": "Lamp2", "position": [4, 0, 0]}]}]})",
                      &roots);
  ASSERT_TRUE(errors.empty()) << errors[0];
  GameObject& lamp = roots[0]->GetChild(0);
  EXPECT_EQ(lamp.name(), "Lamp2");
  EXPECT_EQ(lamp.transform().localPosition(), (Vec3{4, 0, 0}));
  EXPECT_EQ(lamp.GetComponent<Door>()->cash, 7);
}

// Slam's fault has to end inside Guard, which turns it into a log line made of the component, its
// object, the label passed in and the fault's text. If it escaped, the test would fail before the
// log check.
TEST_F(Loader, FaultingBindingIsLoggedByTheCallersGuard) {
  std::vector<GameObject*> roots;
  auto errors =
      Build(R"({"objects": [{"name": "Gate", "id": "g", "components": [{"type": "Door", "fields": {
      "onOpen": [{"target": "g", "component": "Door", "operation": "Slam"}]}}]}]})",
            &roots);
  ASSERT_TRUE(errors.empty());
  (*e)->world().SpawnRoots(roots);
  Door* d = roots[0]->GetComponent<Door>();
  (*e)->world().Guard(d, "click", [&] { d->onOpen[0].Invoke(); });
  EXPECT_TRUE((*e)->log().Contains("Door on Gate: click: the object is not set"));
}

}  // namespace

namespace {

// Copies come from the template's ready tree: each is its own, its references point into itself,
// and the tree is decoded once until the content is read again.
TEST_F(Loader, TemplateCopiesAreIndependentAndPointIntoThemselves) {
  // CASH stands outside quotes, so the text is not valid JSON until write puts a number there.
  // References take two forms: ref names an object's id, component names a component's id.
  const std::string gate = R"({"root": {"name": "Gate", "id": "gate", "position": [1, 2, 3],
      "rotation": [0, 90, 0], "components": [
      {"type": "Door", "id": "d", "fields": {"cash": CASH, "label": "front", "other": {"ref": "hinge"},
        "twin": {"component": "d2"}, "points": [{"ref": "hinge"}, {"ref": "gate"}],
        "onOpen": [{"target": "hinge", "component": "Door", "operation": "Open", "arg": 2}]}}],
      "children": [{"name": "Hinge", "id": "hinge", "tag": "Hinge", "components": [
        {"type": "Door", "id": "d2", "enabled": false, "fields": {"twin": {"component": "d"}}}]}]}})";
  auto write = [&](const char* cash) {
    std::string text = gate;
    text.replace(text.find("CASH"), 4, cash);
    content.Write("templates/gate.json", text);
  };
  write("5");
  World& w = (*e)->world();
  TemplateRef t((*e)->loader().LoadFile("templates/gate.json"), "templates/gate.json");
  GameObject& a = GameObject::Instantiate(t);
  // A pose given here is used in place of the template's, while a, made without one, stays at [1,
  // 2, 3]. The position checks below tell the two apart.
  GameObject& b = GameObject::Instantiate(t, {3, 0, 0}, Quat{});
  for (GameObject* copy : {&a, &b}) {
    Door* d = copy->GetComponent<Door>();
    GameObject& hinge = copy->GetChild(0);
    Door* d2 = hinge.GetComponent<Door>();
    EXPECT_EQ(d->cash, 5);
    EXPECT_EQ(d->label, "front");
    EXPECT_EQ(d->other.Get(), &hinge);
    EXPECT_EQ(d->twin.Get(), d2);
    EXPECT_EQ(d2->twin.Get(), d);
    EXPECT_FALSE(d2->enabled());
    ASSERT_EQ(d->points.size(), 2u);
    EXPECT_EQ(&d->points[0]->gameObject(), &hinge);
    EXPECT_EQ(&d->points[1]->gameObject(), copy);
    EXPECT_EQ(d->onOpen[0].target.Get(), &hinge);
    EXPECT_EQ(hinge.tag(), "Hinge");
  }
  EXPECT_NEAR(b.transform().position().x, 3.0f, 1e-6f);
  EXPECT_NEAR(a.transform().position().z, 3.0f, 1e-6f);
  EXPECT_NEAR(t.rootPosition().y, 2.0f, 1e-6f);
  EXPECT_NEAR(t.rootRotation().EulerAngles().y, 90.0f, 1e-3f);
  // a's binding carries arg 2 and targets its own hinge, so that Door counts 2 while b's stays at
  // 0. A target shared between copies would show up here.
  a.GetComponent<Door>()->onOpen[0].Invoke();
  EXPECT_EQ(a.GetChild(0).GetComponent<Door>()->opened, 2);
  EXPECT_EQ(b.GetChild(0).GetComponent<Door>()->opened, 0);
  // The ready trees are no scene objects.
  EXPECT_EQ(w.objectCount(), 4u);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Hinge").size(), 2u);

  // Rewriting the file alone changes nothing for t, which goes on giving cash 5. The 9 arrives
  // through the cleared cache and the fresh LoadFile below.
  write("9");
  EXPECT_EQ(GameObject::Instantiate(t).GetComponent<Door>()->cash, 5);
  (*e)->loader().ClearCache();
  TemplateRef fresh((*e)->loader().LoadFile("templates/gate.json"), "templates/gate.json");
  EXPECT_EQ(GameObject::Instantiate(fresh).GetComponent<Door>()->cash, 9);
  e->Frames(1);
}

TEST_F(Loader, TemplateThatDoesNotBuildFailsEveryCopyAlikeAndLeavesNothing) {
  content.Write("templates/bad.json", R"({"root": {"name": "Bad", "components": [
      {"type": "Door", "fields": {"other": {"ref": "nowhere"}}}]}})");
  // LoadFile accepts this file, as the missing id comes to light only when a copy is built. Two
  // entries in seen prove that both attempts threw.
  TemplateRef t((*e)->loader().LoadFile("templates/bad.json"), "templates/bad.json");
  std::vector<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    try {
      GameObject::Instantiate(t);
    } catch (const DataError& err) {
      seen.push_back(err.what());
    }
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_NE(seen[0].find("templates/bad.json: Bad: Door.other: no object with id 'nowhere'"),
            std::string::npos);
  EXPECT_EQ((*e)->world().objectCount(), 0u);
}

}  // namespace

namespace {

// A plain struct held by value in a list field, described by the struct itself.
struct Entry {
  ObjectRef Car;
  std::string titile;
  int UnlockPrice = 0;
  // The strings are the JSON keys of a record. An entry that leaves out UnlockPrice, or adds a key
  // not listed here, is refused, as the cases below check.
  static void Describe(RecordBuilder<Entry>& r) {
    r.Field("Car", &Entry::Car)
        .Field("titile", &Entry::titile)
        .Field("UnlockPrice", &Entry::UnlockPrice);
  }
};
struct Garage : Component {
  List<Entry> carlist;
};
FB_COMPONENT(Garage) {
  type.Field("carlist", &Garage::carlist);
}

TEST_F(Loader, RecordFieldsReadWholeAndTheirReferencesFollowCopies) {
  // Wraps one entry as the sole element of carlist in a whole template, whose child with id car is
  // there for the entry to refer to.
  auto garage = [](const std::string& entry) {
    return R"({"root": {"name": "Garage", "components": [{"type": "Garage", "fields": {"carlist": [)" +
           entry + R"(]}}], "children": [{"name": "Car", "id": "car"}]}})";
  };
  content.Write("templates/garage.json",
                garage(R"({"Car": {"ref": "car"}, "titile": "Reef", "UnlockPrice": 1500})"));
  TemplateRef t((*e)->loader().LoadFile("templates/garage.json"), "templates/garage.json");
  GameObject& a = GameObject::Instantiate(t);
  GameObject& b = GameObject::Instantiate(t);
  for (GameObject* g : {&a, &b}) {
    const Entry& entry = g->GetComponent<Garage>()->carlist[0];
    EXPECT_EQ(entry.titile, "Reef");
    EXPECT_EQ(entry.UnlockPrice, 1500);
    EXPECT_EQ(entry.Car.Get(), &g->GetChild(0));
  }
  struct Case {
    std::string entry, mention;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"Car": null, "titile": "Reef"})", "Garage.carlist: entry 0: needs \"UnlockPrice\""},
           {R"({"Car": null, "titile": "Reef", "UnlockPrice": 1, "Price": 2})",
            "entry 0: unknown key 'Price'"},
           {R"({"Car": null, "titile": 5, "UnlockPrice": 1})",
            "entry 0: titile: expected a string"},
           {R"("Reef")", "entry 0: expected an object"}}) {
    // The template text opens with {"root": and a space, 9 characters, and ends with one outer
    // brace. Starting at 9 and taking size - 10 characters drops both, leaving the bare root
    // object to sit in the scene's objects list.
    auto errors =
        Build(R"({"objects": [)" + garage(c.entry).substr(9, garage(c.entry).size() - 10) + "]}");
    std::string all;
    for (auto& err : errors) all += err + "\n";
    EXPECT_NE(all.find(c.mention), std::string::npos) << all;
  }
}

}  // namespace
