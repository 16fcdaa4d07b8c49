#include "core/RoboczeKomunikaty.h"

#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace Robocze {

namespace {

// The helpers read the mode at the moment of the call; the service's own silent mode (switched on
// by the global state in that mode) covers callers that bypass them.
bool unattended()
{
    return (oglowny && oglowny->TrybAutoRaporty) || velmo::uiSilent();
}

std::mutex g_randomMutex;
std::function<int(int)> g_random;

int drawRandom(int bound)
{
    std::function<int(int)> r;
    {
        std::lock_guard lock(g_randomMutex);
        r = g_random;
    }
    return r ? r(bound) : static_cast<int>(QRandomGenerator::global()->bounded(bound));
}

std::atomic<bool> g_busyCursor{false};

struct DeferredSlot
{
    std::mutex mutex;
    bool pending = false;
    QString text;
    QString caption;
};
DeferredSlot &deferred()
{
    static DeferredSlot slot;
    return slot;
}

// The 500 ms timer of the deferred message, living on the GUI thread for the whole run.
void ensureDeferredTimer()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    auto start = [app] {
        static QTimer *timer = nullptr;
        if (timer)
            return;
        timer = new QTimer(app);
        timer->setInterval(500);
        QObject::connect(timer, &QTimer::timeout, app, [] { KomunikatOdroczonyTakt(); });
        timer->start();
    };
    if (QThread::currentThread() == app->thread())
        start();
    else
        QMetaObject::invokeMethod(app, start, Qt::QueuedConnection);
}

} // namespace

void Komunikat(const QString &text, const QString &caption)
{
    KomunikatOkna(0, 0, text, caption);
}

void KomunikatOkna(int, int, const QString &text, const QString &caption)
{
    if (unattended())
        return;
    velmo::ui().showMessage(text, caption, velmo::MessageKind::Warning);
}

bool Potwierdz(const QString &question)
{
    if (unattended())
        return true;
    const QString q
            = question.isEmpty() ? PomoceVL::TekstGlobalny(QStringLiteral("Potwierdz")) : question;
    return velmo::ui().askYesNo(q, PomoceVL::TekstGlobalny(QStringLiteral("Uwaga")));
}

void setConfirmationRandom(std::function<int(int bound)> random)
{
    std::lock_guard lock(g_randomMutex);
    g_random = std::move(random);
}

bool PotwierdzWielokrotnie(const QString &q1, const QString &q2, const QString &q3)
{
    const QString questions[6] = {
            q1,
            q2,
            q3,
            QStringLiteral("Czy jesteś absolutnie przekonany że chcesz to zrobić?"),
            QStringLiteral("Żeby potem nie było zwalania winy na system..."),
            QStringLiteral("Czy jesteś pewien?"),
    };
    if (!Potwierdz(q1))
        return false;
    int previous = 0;
    for (int round = 0; round < 5; ++round) {
        // one of the five others, so the same question never comes twice in a row
        int next = drawRandom(5);
        if (next >= previous)
            ++next;
        previous = next;
        if (!Potwierdz(questions[next]))
            return false;
        if (drawRandom(10) >= 7)
            return true;
    }
    return true;
}

QString TekstUI(const QString &text)
{
    return text;
}

void KursorCzekaj()
{
    g_busyCursor = true;
    velmo::ui().setBusyCursor(true);
}

bool CzyKursorCzekaj()
{
    return g_busyCursor;
}

void KursorDomyslny()
{
    g_busyCursor = false;
    velmo::ui().setBusyCursor(false);
}

QString WybierzKatalog(const QString &title, const QString &start, bool newFolder)
{
    return velmo::ui().chooseFolder(title, start, newFolder);
}

QString WybierzKatalogZUkosnikiem(const QString &title, const QString &start, bool newFolder)
{
    QString folder = WybierzKatalog(title, start, newFolder);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void KomunikatOdroczony(const QString &text, const QString &caption)
{
    {
        DeferredSlot &d = deferred();
        std::lock_guard lock(d.mutex);
        d.pending = true;
        d.text = text;
        d.caption = caption;
    }
    ensureDeferredTimer();
}

bool KomunikatOdroczonyCzeka()
{
    DeferredSlot &d = deferred();
    std::lock_guard lock(d.mutex);
    return d.pending;
}

void KomunikatOdroczonyTakt()
{
    QString text, caption;
    {
        DeferredSlot &d = deferred();
        std::lock_guard lock(d.mutex);
        if (!d.pending)
            return;
        d.pending = false;
        text = d.text;
        caption = d.caption;
    }
    if (unattended())
        return;
    velmo::ui().showMessage(text, caption, velmo::MessageKind::Plain);
}

int SzerokoscOstatniejKolumny(int gridWidth, const QList<int> &otherColumnWidths)
{
    int w = gridWidth;
    for (int c : otherColumnWidths)
        w -= c;
    w -= 35;
    return w < 0 ? 0 : w;
}

void UlozOdPrawej(QList<KontrolkaWiersza> &controls, int left)
{
    bool first = true;
    int previousLeft = left;
    for (qsizetype i = controls.size() - 1; i >= 0; --i) {
        KontrolkaWiersza &c = controls[i];
        if (!c.visible)
            continue;
        c.left = first ? left : previousLeft - c.width - 5;
        previousLeft = c.left;
        first = false;
    }
}

} // namespace Robocze
