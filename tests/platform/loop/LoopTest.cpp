// The frame of the loop: the hooks in their order, time, deferred destroy and scene loads, and what
// the window is asked to do when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/loop/FrameHost.h"
#include "support/HeadlessGame.h"
#include "support/HookRecorder.h"

namespace rv {
namespace {

using test::HeadlessGame;
using test::HookRecorder;
using test::IndexOf;

// Writes what the loop asks of the window into the journal the scene's hooks write into.
class JournalHost : public FrameHost {
 public:
  explicit JournalHost(std::vector<std::string>& journal) : journal_(journal) {}
  void PollEvents(Input&, Device&) override { journal_.push_back("host.PollEvents"); }
  void Render(const RenderWorld& world, const Quality& quality, const std::string& sceneName) override {
    journal_.push_back("host.Render " + sceneName);
    drawn = &world;
    drawnAt = &quality;
  }
  void BeginGui() override { journal_.push_back("host.BeginGui"); }
  void EndGui() override { journal_.push_back("host.EndGui"); }
  void ReleaseGui() override { journal_.push_back("host.ReleaseGui"); }
  void Present() override { journal_.push_back("host.Present"); }
  const RenderWorld* drawn = nullptr;
  const Quality* drawnAt = nullptr;

 private:
  std::vector<std::string>& journal_;
};

TEST(Frame, AsksTheHostAroundTheScenesHooksInOrderAndHandsTheGuiBackLast) {
  std::vector<std::string> journal;  // outlives the host and the game, which journal their teardown
  JournalHost host(journal);         // outlives the game, which hands the GUI back as it ends
  {
    HeadlessGame game;
    game.Load([&](Scene& s) {
      s.CreateObject("a")->AddComponent<HookRecorder>(journal, "a");
      s.CreateObject("b")->AddComponent<HookRecorder>(journal, "b");
    });
    game.engine().SetHost(&host);
    game.engine().SetFrameScript([&journal](Engine& e) {
      journal.push_back("script");
      e.scene()->Destroy(e.scene()->Find("b"));
    });
    journal.clear();
    game.engine().Frame(0.02f);  // exactly one fixed step is due
    const std::vector<std::string> expected = {
        "host.PollEvents",  "script",        "a.FixedUpdate", "a.Update",      "a.LateUpdate",
        "host.Render test", "host.BeginGui", "a.GUI.Layout",  "a.GUI.Repaint", "host.EndGui",
        "b.OnDisable",      "b.OnDestroy",   "host.Present"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(host.drawn, &game.scene().render());
    EXPECT_EQ(host.drawnAt, &game.engine().quality());
    journal.clear();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "host.ReleaseGui"}));
}

TEST(Lifecycle, FrameRunsFixedThenUpdateThenLateThenTwoGuiPasses) {
  std::vector<std::string> journal;  // outlives the game, which journals its teardown
  HeadlessGame game;
  game.Load([&](Scene& s) { s.CreateObject("a")->AddComponent<HookRecorder>(journal, "a"); });
  journal.clear();
  game.engine().Frame(0.02f);  // exactly one fixed step is due
  const std::vector<std::string> expected = {"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.GUI.Layout",
                                             "a.GUI.Repaint"};
  EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, InstantiatedObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  std::vector<std::string> journal;  // outlives the game, which journals its teardown
  HeadlessGame game;
  Template tmpl{"spawned", "traffic", [&](Scene& s) {
                  GameObject* root = s.CreateObject("spawned");
                  root->AddComponent<HookRecorder>(journal, "n");
                  return root;
                }};
  Scene& scene = game.Load([](Scene&) {});
  GameObject* made = scene.Instantiate(tmpl, Vec3(1, 2, 3), kIdentity);
  auto* rec = made->GetComponent<HookRecorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
  rec->setByCreator = 7;  // what a creator sets right after Instantiate is visible in Start
  game.engine().Frame(0.02f);
  EXPECT_EQ(rec->seenAtStart, 7);
  EXPECT_LT(IndexOf(journal, "n.Start"), IndexOf(journal, "n.FixedUpdate"));
  EXPECT_EQ(made->tag, kUntagged);  // the template's tag is a description, set by its builder
  EXPECT_EQ(made->transform().position(), Vec3(1, 2, 3));
}

TEST(Lifecycle, DeactivatingAnObjectStopsItsUpdatesAndCallsOnDisable) {
  std::vector<std::string> journal;  // outlives the game, which journals its teardown
  HeadlessGame game;
  GameObject* parent = nullptr;
  game.Load([&](Scene& s) {
    parent = s.CreateObject("p");
    s.CreateObject("c", parent)->AddComponent<HookRecorder>(journal, "c");
  });
  parent->SetActive(false);
  EXPECT_EQ(journal.back(), "c.OnDisable");
  journal.clear();
  game.Run(3);
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, std::vector<std::string>{"c.OnEnable"});
}

TEST(Time, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  HeadlessGame game;
  game.Load([](Scene&) {});
  Time& time = game.engine().time();
  game.Run(60);  // one simulated second
  EXPECT_EQ(time.fixedStepCount, 50);
  EXPECT_NEAR(time.timeSinceLevelLoad, 1.0f, 1e-4f);

  time.timeScale = 0.0f;
  game.Run(60);
  EXPECT_EQ(time.fixedStepCount, 50);
  EXPECT_NEAR(time.timeSinceLevelLoad, 1.0f, 1e-4f);
  EXPECT_NEAR(time.realtimeSinceStartup, 2.0f, 1e-3f);
  EXPECT_EQ(time.deltaTime, 0.0f);

  time.timeScale = 0.5f;
  game.Run(60);
  EXPECT_EQ(time.fixedStepCount, 75);
}

TEST(Time, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
  struct Probe : Component {
    float inFixed = 0, inUpdate = 0;
    void FixedUpdate() override { inFixed = time().deltaTime; }
    void Update() override { inUpdate = time().deltaTime; }
  };
  HeadlessGame game;
  Probe* probe = nullptr;
  game.Load([&](Scene& s) { probe = s.CreateObject("p")->AddComponent<Probe>(); });
  game.Run(2);
  EXPECT_FLOAT_EQ(probe->inFixed, 0.02f);
  EXPECT_FLOAT_EQ(probe->inUpdate, HeadlessGame::kFrameStep);
}

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndHandlesReadNullAfter) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool victimStillThereInLateUpdate = false;
    void Update() override {
      if (victim) scene().Destroy(victim);
    }
    void LateUpdate() override {
      if (victim)
        victimStillThereInLateUpdate = scene().Find("victim") == nullptr && victim->name == "victim";
    }
  };
  std::vector<std::string> journal;  // outlives the game, which journals its teardown
  HeadlessGame game;
  Killer* killer = nullptr;
  GameObject* victim = nullptr;
  game.Load([&](Scene& s) {
    victim = s.CreateObject("victim");
    victim->AddComponent<HookRecorder>(journal, "v");
    s.CreateObject("child", victim)->AddComponent<HookRecorder>(journal, "vc");
    killer = s.CreateObject("killer")->AddComponent<Killer>();
  });
  Handle<GameObject> victimHandle(victim);
  Handle<HookRecorder> childRecorder(
      victim->transform().GetChild(0)->gameObject().GetComponent<HookRecorder>());
  killer->victim = victim;
  game.engine().Frame(0.02f);
  EXPECT_TRUE(killer->victimStillThereInLateUpdate);  // gone from lookups, still reachable
  EXPECT_FALSE(victimHandle);
  EXPECT_FALSE(childRecorder);
  EXPECT_NE(IndexOf(journal, "v.OnDestroy"), journal.size());
  EXPECT_NE(IndexOf(journal, "vc.OnDestroy"), journal.size());
  EXPECT_EQ(game.scene().liveObjectCount(), 1u);
}

TEST(SceneLoad, TakesEffectAtTheStartOfTheNextFrame) {
  struct Loader : Component {
    void Update() override { engine().scenes().LoadScene("second"); }
  };
  std::vector<std::string> journal;  // outlives the game, which journals its teardown
  HeadlessGame game;
  GameObject* first = nullptr;
  game.engine().scenes().Register(
      1, "second", [&](Scene& s) { s.CreateObject("b")->AddComponent<HookRecorder>(journal, "b"); });
  game.Load([&](Scene& s) {
    first = s.CreateObject("a");
    first->AddComponent<HookRecorder>(journal, "a");
    first->AddComponent<Loader>();
  });
  Handle<GameObject> old(first);
  journal.clear();
  game.engine().Frame(0.02f);
  EXPECT_EQ(game.scene().name(), "test");  // the rest of this frame still runs the old scene
  EXPECT_EQ(IndexOf(journal, "b.Awake"), journal.size());
  EXPECT_NE(IndexOf(journal, "a.GUI.Repaint"), journal.size());
  game.engine().Frame(0.02f);
  EXPECT_EQ(game.scene().name(), "second");
  EXPECT_EQ(game.scene().buildIndex(), 1);
  EXPECT_FALSE(old);
  EXPECT_LT(IndexOf(journal, "a.OnDestroy"), IndexOf(journal, "b.Awake"));
  EXPECT_FLOAT_EQ(game.engine().time().timeSinceLevelLoad, 0.02f);  // the clock restarts with the scene
}

}  // namespace
}  // namespace rv
