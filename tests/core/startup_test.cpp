#include "core/StartupSequence.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using velmo::StartupSequence;

namespace {

std::vector<std::string> g_events;

// An object that writes its creation, its creation handler and its destruction into the event list.
class Recorder : public QObject, public velmo::StartupObject
{
public:
    explicit Recorder(std::string name, std::function<void()> onCreate = {})
        : m_name(std::move(name))
        , m_onCreate(std::move(onCreate))
    {
        g_events.push_back("new " + m_name);
    }
    ~Recorder() override
    {
        g_events.push_back("delete " + m_name);
        // the immediate-ending test reads the order from stderr of the child process
        std::fprintf(stderr, "[delete %s]", m_name.c_str());
    }
    void creationHandler() override
    {
        g_events.push_back("create " + m_name);
        if (m_onCreate)
            m_onCreate();
    }

private:
    std::string m_name;
    std::function<void()> m_onCreate;
};

void recordAll(StartupSequence &seq)
{
    for (const auto &slot : StartupSequence::slots()) {
        const std::string name = slot.className;
        seq.setFactory(name, [name] { return std::make_unique<Recorder>(name); });
    }
}

std::vector<std::string> slotNames()
{
    std::vector<std::string> names;
    for (const auto &slot : StartupSequence::slots())
        names.emplace_back(slot.className);
    return names;
}

} // namespace

TEST(StartupSequence, ListHoldsTheEightyFiveObjectsInTheirFixedOrder)
{
    const auto names = slotNames();
    ASSERT_EQ(names.size(), 85u);
    EXPECT_EQ(names[0], "TOObslXML");
    EXPECT_EQ(names[StartupSequence::kMainWindow - 1], "TOOGlowneVL");
    EXPECT_EQ(names[9], "TORobocze");
    EXPECT_EQ(names[StartupSequence::kGlobalState - 1], "Toglowny");
    EXPECT_EQ(names[84], "TOMapaWQOpcje");
    // the four objects before the main window are data modules: that is what makes it the main form
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(StartupSequence::slots()[i].dataModule) << names[i];
    EXPECT_FALSE(StartupSequence::slots()[4].dataModule);
    // no name twice
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(StartupSequence::positionOf("Toglowny"), 14);
    EXPECT_EQ(StartupSequence::positionOf("NoSuchThing"), 0);
}

TEST(StartupSequence, CreatesEachFullyBeforeTheNextAndDestroysInReverse)
{
    g_events.clear();
    {
        StartupSequence seq;
        recordAll(seq);
        seq.createAll();
        EXPECT_EQ(seq.createdCount(), 85);
        seq.destroyAll();
        EXPECT_EQ(seq.createdCount(), 0);
    }
    const auto names = slotNames();
    std::vector<std::string> expected;
    for (const auto &n : names) {
        expected.push_back("new " + n);
        expected.push_back("create " + n);
    }
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        expected.push_back("delete " + *it);
    EXPECT_EQ(g_events, expected);
}

TEST(StartupSequence, PlaceholdersKeepTheSlotsOfObjectsNotBuiltYet)
{
    StartupSequence seq;
    seq.setFactory("Toglowny", [] { return std::make_unique<Recorder>("Toglowny"); });
    seq.createAll();
    ASSERT_EQ(seq.createdCount(), 85);
    EXPECT_NE(dynamic_cast<Recorder *>(seq.objectAt(14)), nullptr);
    EXPECT_NE(dynamic_cast<velmo::PlaceholderObject *>(seq.objectAt(13)), nullptr);
    EXPECT_EQ(seq.objectAt(13)->objectName(), QStringLiteral("TOTraceServer"));
    EXPECT_EQ(seq.object("TOMapaWQOpcje"), seq.objectAt(85));
}

TEST(StartupSequence, AFailingCreationHandlerLeavesItsObjectAndCreationGoesOn)
{
    g_events.clear();
    std::vector<int> failed;
    StartupSequence seq;
    recordAll(seq);
    seq.setFactory("TOCacheGeo", [] {
        return std::make_unique<Recorder>("TOCacheGeo", [] { throw std::runtime_error("boom"); });
    });
    seq.setFactory("TOTrace", []() -> std::unique_ptr<QObject> { throw std::runtime_error("ctor"); });
    seq.setCreationErrorHandler([&](int pos, const char *, std::exception_ptr) { failed.push_back(pos); });
    seq.createAll();
    EXPECT_EQ(seq.createdCount(), 85);
    EXPECT_EQ(failed, (std::vector<int>{12, 15}));
    // the object whose handler threw stays in its place; the one whose construction threw is a
    // placeholder, so nothing after it moved
    EXPECT_NE(dynamic_cast<Recorder *>(seq.object("TOCacheGeo")), nullptr);
    EXPECT_NE(dynamic_cast<velmo::PlaceholderObject *>(seq.object("TOTrace")), nullptr);
    EXPECT_EQ(seq.objectAt(16)->objectName(), QStringLiteral("TOZarzadzanieSledzeniem"));
}

TEST(StartupSequence, TerminateBeforeTheLoopIsRemembered)
{
    StartupSequence seq;
    seq.setFactory("TOOGlowneVL", [&seq] {
        return std::make_unique<Recorder>("TOOGlowneVL", [&seq] { seq.requestTerminate(1); });
    });
    seq.createAll();
    EXPECT_TRUE(seq.terminateRequested());
    EXPECT_EQ(seq.exitCode(), 1);
    // a later orderly request does not overwrite the first reason
    seq.requestTerminate(0);
    EXPECT_EQ(seq.exitCode(), 1);
}

// An immediate ending in the middle of the list destroys what exists, the object whose creation
// handler is running included, last created first, and ends the process with its code.
TEST(StartupSequenceDeathTest, ImmediateEndingDestroysCreatedObjectsInReverse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        StartupSequence seq;
        for (int i = 0; i < 6; ++i) {
            const std::string name = StartupSequence::slots()[i].className;
            if (i == 4) {
                seq.setFactory(name, [&seq, name] {
                    return std::make_unique<Recorder>(name, [&seq] { seq.endNow(1); });
                });
            } else {
                seq.setFactory(name, [name] { return std::make_unique<Recorder>(name); });
            }
        }
        seq.createAll();
        std::fprintf(stderr, "not reached");
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1),
                "^\\[delete TOOGlowneVL\\]\\[delete TOWarstwaBaz\\]\\[delete TODostepXML\\]"
                "\\[delete TOPomoceVL\\]\\[delete TOObslXML\\]$");
}
