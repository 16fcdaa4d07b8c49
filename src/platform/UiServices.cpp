/*
 * Decides which UiServices object answers a caller. ui() looks at the silent flag first and
 * otherwise defers to uiDirect(), which returns the installed object or, while the pointer is
 * null, the headless one. The flag and the pointer are independent, so ending silent mode brings
 * back whatever was installed last, even if that changed in the meantime.
 */
#include "platform/UiServices.h"

#include <atomic>
#include <cstdio>

namespace velmo {

namespace {

// Differs from the headless object in answering Yes to questions, so an unattended run passes its
// confirmations, and in dropping messages instead of printing them.
class SilentUiServices final : public UiServices
{
public:
    void showMessage(const QString &, const QString &, MessageKind) override {}
    bool askYesNo(const QString &, const QString &) override { return true; }
    std::optional<QString> askPin() override { return std::nullopt; }
    std::optional<LoginAnswer> askLogin(const QString &) override { return std::nullopt; }
    void progressShow(const QString &, int) override {}
    void progressStep(int) override {}
    void progressHide() override {}
    QString chooseFolder(const QString &, const QString &, bool) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override
    {
        return {};
    }
    bool openDocument(const QString &) override { return false; }
    bool choosePrinter() override { return false; }
    QPagedPaintDevice *printer() override { return nullptr; }
    void setBusyCursor(bool) override {}
};

HeadlessUiServices g_headless;
SilentUiServices g_silent;
// Not owned: an installed object must outlive its use, including through references that ui() has
// already returned.
std::atomic<UiServices *> g_installed{nullptr};
std::atomic<bool> g_silentMode{false};

} // namespace

UiServices &ui()
{
    // Relaxed order is enough, since the flag only selects an object and publishes no other data.
    if (g_silentMode.load(std::memory_order_relaxed))
        return g_silent;
    return uiDirect();
}

UiServices &uiDirect()
{
    // Pairs with the release store in setUi(): a thread that sees the new pointer also sees the
    // object as it was set up before being installed.
    UiServices *s = g_installed.load(std::memory_order_acquire);
    return s ? *s : g_headless;
}

void setUi(UiServices *services) { g_installed.store(services, std::memory_order_release); }
void setUiSilent(bool silent) { g_silentMode.store(silent, std::memory_order_relaxed); }
bool uiSilent() { return g_silentMode.load(std::memory_order_relaxed); }

void HeadlessUiServices::showMessage(const QString &text, const QString &caption, MessageKind)
{
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
}
bool HeadlessUiServices::askYesNo(const QString &, const QString &) { return false; }
std::optional<QString> HeadlessUiServices::askPin() { return std::nullopt; }
std::optional<LoginAnswer> HeadlessUiServices::askLogin(const QString &) { return std::nullopt; }
void HeadlessUiServices::progressShow(const QString &, int) {}
void HeadlessUiServices::progressStep(int) {}
void HeadlessUiServices::progressHide() {}
QString HeadlessUiServices::chooseFolder(const QString &, const QString &, bool) { return {}; }
QString HeadlessUiServices::chooseSaveFile(const QString &, const QString &, const QString &)
{
    return {};
}
bool HeadlessUiServices::openDocument(const QString &) { return false; }
bool HeadlessUiServices::choosePrinter() { return false; }
QPagedPaintDevice *HeadlessUiServices::printer() { return nullptr; }
void HeadlessUiServices::setBusyCursor(bool) {}

} // namespace velmo
