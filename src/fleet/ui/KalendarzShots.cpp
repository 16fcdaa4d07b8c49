// A haulier's service plan for three trucks: inspections, tyres, brakes and a monthly series by
// odometer, shown in each view of "Terminarz pojazdów", and the event editor open on a single
// entry and on an occurrence of the series.
#include "fleet/ui/KalendarzShots.h"

#include "fleet/SerieSerwisowe.h"
#include "fleet/ui/TerminarzEdytorZdarzenia.h"
#include "fleet/ui/TerminarzPojazdow.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDir>

using namespace velmo::kalendarz;

namespace velmo {

namespace {

// The window receives a pointer to this table, so it has static lifetime. The numbers double as
// the resource ids of the events below.
const std::vector<std::pair<std::int32_t, QString>> kKsPojazdy = {
        {500101, QStringLiteral("Scania R450 EL 4K211")},
        {500102, QStringLiteral("MAN TGX EL 4K299")},
        {500103, QStringLiteral("Iveco Daily WPR 1002")}};

// Monday of the current week: dayOfWeek() runs from 1 to 7, so a Thursday (4) goes back 3 days and
// a Sunday (7) goes back 6.
QDate ksPoniedzialek()
{
    const QDate d = QDate::currentDate();
    return d.addDays(1 - d.dayOfWeek());
}

// Adds one event to the window's store and returns a pointer that the store keeps owning. Times
// are fractions of a day: hour 8 is 8/24 and 120 minutes are 120/1440. The optional f runs after
// the defaults, so it can override them, and before insertion, so the store receives a finished
// event.
TZdarzenie *ksWstaw(TOTerminarzPojazdow *w, std::int32_t sn, const QDate &d, double godz,
                    int minut, const QString &temat, const QString &etykieta,
                    const std::function<void(TZdarzenie &)> &f = {})
{
    auto z = w->Logika.Kalendarz.NoweZdarzenie();
    z->Start = fromQDate(d) + godz / 24;
    z->Czas = minut / 1440.0;
    z->Temat = temat;
    z->Zasob = sn;
    z->Etykieta = w->Logika.KolorEtykiety(etykieta);
    z->UstawPole(QStringLiteral("KosztTyp"), QStringLiteral("PLN"));
    if (f)
        f(*z);
    return w->Logika.Kalendarz.Wstaw(std::move(z));
}

TOTerminarzPojazdow *ksOkno()
{
    // The folder is emptied first, so entries saved by an earlier run cannot mix with this plan,
    // and it is created again before the window gets its path.
    const QString katalog = programPath(QStringLiteral("BazyXML/terminarz_shot/"));
    QDir(katalog).removeRecursively();
    QDir().mkpath(katalog);
    auto *w = new TOTerminarzPojazdow(nullptr, katalog, &kKsPojazdy);
    // Days are counted from this week's Monday, so the plan falls into the visible period whenever
    // the shots are taken.
    const QDate p = ksPoniedzialek();
    ksWstaw(w, 500101, p, 8, 120, QStringLiteral("Przegląd okresowy"), QStringLiteral("przegląd"),
            [](TZdarzenie &z) {
                z.UstawPole(QStringLiteral("KosztUslugi"), QStringLiteral("450,00"));
                z.UstawPole(QStringLiteral("CzasPowiad"), 24);
            });
    ksWstaw(w, 500102, p.addDays(1), 10, 90, QStringLiteral("Wymiana opon na zimowe"),
            QStringLiteral("ogumienie"));
    ksWstaw(w, 500103, p.addDays(2), 7, 60, QStringLiteral("Klocki hamulcowe przód"),
            QStringLiteral("hamulce"));
    ksWstaw(w, 500101, p.addDays(2), 12, 120, QStringLiteral("Kamera cofania"),
            QStringLiteral("doposażenie"));
    ksWstaw(w, 500102, p.addDays(3), 9, 180, QStringLiteral("Alternator - naprawa"),
            QStringLiteral("elektryka"));
    ksWstaw(w, 500103, p.addDays(4), 13, 120, QStringLiteral("Naprawa zderzaka"),
            QStringLiteral("blacharka"));
    // Monday plus 8 is the Tuesday of the next week, outside the weekly view but inside the 14
    // days of the timeline.
    ksWstaw(w, 500102, p.addDays(8), 8, 60, QStringLiteral("Tachograf - legalizacja"),
            QStringLiteral("inne"));
    // a series: every month by odometer, 10 000 km apart
    ksWstaw(w, 500101, p.addDays(3), 14, 90, QStringLiteral("Wymiana oleju"),
            QStringLiteral("przegląd"), [p](TZdarzenie &z) {
                z.UstawPole(QStringLiteral("Cykliczny"), true);
                // The odometer plan runs from 410000 to 460000 in steps of 10000. ksEdytor looks
                // for the occurrence at 420000, so keep that value reachable when changing these
                // numbers.
                z.UstawPole(QStringLiteral("LicznikWykonania"), 410000);
                z.UstawPole(QStringLiteral("LicznikPowiad"), 500);
                z.UstawPole(QStringLiteral("IntervalType"), 3);
                z.UstawPole(QStringLiteral("Interval_time"), serie::PakujKrok(1, serie::kMiesiace));
                z.UstawPole(QStringLiteral("Interval_lkm"), 10000);
                z.UstawPole(QStringLiteral("FinishLkm"), 460000);
                z.UstawPole(QStringLiteral("GroupStartTime"), fromQDate(p.addDays(3)));
                z.UstawPole(QStringLiteral("GroupEndTime"), fromQDate(p.addDays(3)));
            });
    // as the window finds them at its next start: the series data rebuilt from the records
    w->Logika.WczytajZdarzenia();
    w->UstawWybranePojazdy({500101, 500102, 500103});
    w->Kalendarz->Nawigator->setSelectedDate(QDate::currentDate());
    return w;
}

QWidget *ksWidok(RodzajWidoku r)
{
    TOTerminarzPojazdow *w = ksOkno();
    w->UstawWidok(r);
    w->show();
    return w;
}

// Opens the editor on an event from the plan and returns the editor rather than the window.
QWidget *ksEdytor(bool seria)
{
    // Must precede UtworzEdytor: the static_cast below relies on the program's own editor class
    // being the installed one.
    installSchedulerEventEditor();
    TOTerminarzPojazdow *w = ksOkno();
    TZdarzenie *z = nullptr;
    // For a single entry this finds the non-recurring one whose subject starts with "Przegląd".
    // For the series, matches keep replacing z until the one at 420000 stops the loop; without it
    // the last occurrence would stay. The plan must contain a match, as z is used right after.
    for (int i = 0; i < w->Logika.Kalendarz.Liczba(); ++i) {
        TZdarzenie *e = w->Logika.Kalendarz.Zdarzenie(i);
        if (e->PoleBool(QStringLiteral("Cykliczny")) == seria
            && (seria || e->Temat.startsWith(QStringLiteral("Przegląd"))))
            z = e;
        if (z && seria && e->PoleInt(QStringLiteral("LicznikWykonania")) == 420000)
            break;
    }
    // These fields are set before the editor is created, because UtworzEdytor loads the event into
    // the controls at once.
    z->UstawPole(QStringLiteral("XID"), 4711);
    z->UstawPole(QStringLiteral("PowiadSMS"), true);
    z->UstawPole(QStringLiteral("NrTelefonu"), QStringLiteral("600 100 200"));
    auto *e = static_cast<TOTerminarzEdytorZdarzenia *>(
            UtworzEdytor(w->Logika.Kalendarz, *z, false, nullptr));
    // The editor refers to the store inside this window, so the window must live as long as the
    // editor. As its child it is deleted with it, in the QWidget destructor, after the editor's
    // own parts are gone. Qt::Window keeps it a separate window instead of drawing it inside the
    // dialog.
    w->setParent(e, Qt::Window);
    w->hide();
    e->show();
    e->SubjectCbx->setFocus();
    return e;
}

} // namespace

void registerSchedulerShots()
{
    registerShot(QStringLiteral("TOTerminarzPojazdow_Dzienny"), [] {
        TOTerminarzPojazdow *w = ksOkno();
        // ksOkno leaves today selected, so the day is changed after it. Wednesday has two entries,
        // the brakes at 7 and the camera at 12.
        w->Kalendarz->Obszar->UstawDate(ksPoniedzialek().addDays(2));
        w->UstawWidok(RodzajWidoku::Dzienny);
        w->show();
        return w;
    });
    registerShot(QStringLiteral("TOTerminarzPojazdow_Tygodniowy"),
                 [] { return ksWidok(RodzajWidoku::Tygodniowy); });
    registerShot(QStringLiteral("TOTerminarzPojazdow_Miesieczny"),
                 [] { return ksWidok(RodzajWidoku::Miesieczny); });
    registerShot(QStringLiteral("TOTerminarzPojazdow_Roczny"),
                 [] { return ksWidok(RodzajWidoku::Roczny); });
    registerShot(QStringLiteral("TOTerminarzPojazdow_LiniaCzasu"),
                 [] { return ksWidok(RodzajWidoku::LiniaCzasu); });
    registerShot(QStringLiteral("TOTerminarzEdytorZdarzenia"), [] { return ksEdytor(false); });
    registerShot(QStringLiteral("TOTerminarzEdytorZdarzenia_Cykliczne"),
                 [] { return ksEdytor(true); });
}

} // namespace velmo
