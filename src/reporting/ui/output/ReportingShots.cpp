/*
 * Builds report grids and option dialogs filled with fixed sample data and hands them to
 * registerShot as named builders. Two local functions make the grids: one feeds ReportGridView
 * from typed rows, the other from a single cell function over a list that its sort callback
 * reorders. The remaining builders create a dialog, set its data and return it. Data that a window
 * refers to after its builder has returned is either static or tied to the window through a holder
 * object. Some builders also write files or stored settings before making the dialog that reads
 * them.
 */
#include "reporting/ui/output/ReportingShots.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "maps/Obsl_Obszary.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs_Opcje.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/mainmap/MXGlowneMapa_DodajWyrAktWe.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Wydruk.h"
#include "reporting/ui/mainmap/MXMapaWielePoj.h"
#include "reporting/ui/mainmap/MXMapa_KrotkiePodsumowanie.h"
#include "reporting/ui/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/ui/operation/RaportOgolnyShots.h"
#include "reporting/ui/output/RPObszarowConfDruk.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/SzablonyOpcjiExt.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/output/WydrukiShots.h"
#include "reporting/ui/routeplans/PlanyTrasRP_Opcje.h"
#include "reporting/ui/statistics/EV_RStat_Opcje.h"
#include "reporting/ui/trips/EV_Przej_Opcje.h"
#include "reporting/ui/trips/EV_Przej_OpcjeKol.h"
#include "reporting/ui/trips/RPPostojowOpcje.h"
#include "reporting/ui/trips/RPPrzejazdowDefKolors.h"
#include "reporting/ui/trips/RPPrzejazdowMinCzasObsz.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "shell/ui/SzablonyOpcji.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace velmo {

namespace {

// One row of the demonstration grid: a drive or a stop of a vehicle's day.
struct DemoRow
{
    // False for a stop. The getters then leave distance and fuel empty, whatever metres and fuel
    // hold.
    bool drive = true;
    // Day counts with the time as the fraction, so to - from is a length in days and times 86400
    // gives seconds.
    TDateTime from = 0, to = 0;
    QString place;
    std::int64_t metres = 0;
    double fuel = 0;
    int period = 0; // the period's colour pair
};

// Column ids, listed in the same order as the columns vector in demoGrid, so an id is also the
// column's position. sortByColumn there takes a position and fitColumns an id; keep both orders
// alike or the two calls will mean different columns.
enum DemoColumn { kTryb, kOd, kDo, kCzas, kMiejsce, kDystans, kPaliwo };

// A time on the one fixed sample day. The date gives the whole part and the time the fraction, so
// at(6, 0) is that day plus 0.25.
TDateTime at(int h, int m)
{
    TDateTime d = 0, t = 0;
    tryEncodeDate(2024, 5, 14, d);
    tryEncodeTime(h, m, 0, 0, t);
    return d + t;
}

QWidget *demoGrid()
{
    using grid::Aggregate;
    using grid::ColumnSpec;
    using grid::ValueKind;
    // Static because the colour rule below uses it without capturing it and is still called after
    // this function has returned. The defaults are filled in again on every call.
    static TRekKoloryROgol kolory;
    EV_ROgol_OpcjeKol::KoloryDomyslne(kolory);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    using Model = grid::RowTableModel<DemoRow>;
    // Each column pairs its description with a getter. The getters return raw values (a date,
    // seconds, metres), and the ValueKind in the description says how such a value is to be read
    // and shown.
    std::vector<Model::Column> columns = {
            {ColumnSpec{kTryb, QStringLiteral("Tryb"), centre, 70},
             [](const DemoRow &r) {
                 return r.drive ? QStringLiteral("Jazda") : QStringLiteral("Postój");
             }},
            {ColumnSpec{kOd, QStringLiteral("Początek"), centre, 130, true, ValueKind::DateTime},
             [](const DemoRow &r) {
                 return r.from;
             }},
            {ColumnSpec{kDo, QStringLiteral("Koniec"), centre, 130, true, ValueKind::DateTime},
             [](const DemoRow &r) {
                 return r.to;
             }},
            {ColumnSpec{kCzas, QStringLiteral("Czas|trwania"), right, 80, true,
                        ValueKind::DurationSeconds, 0, Aggregate::Sum},
             [](const DemoRow &r) {
                 // The difference of two binary fractions can land just beside a whole second, so
                 // it is rounded, not cut: 6:12 to 8:03 gives 6660, where truncation could give
                 // 6659.
                 return qlonglong(roundHalfEvenToInt64((r.to - r.from) * 86400.0));
             }},
            {ColumnSpec{kMiejsce, QStringLiteral("Miejsce"), Qt::AlignLeft | Qt::AlignVCenter, 230},
             [](const DemoRow &r) {
                 return r.place;
             }},
            {ColumnSpec{kDystans, QStringLiteral("Dystans|[km]"), right, 80, true,
                        ValueKind::DistanceMetres, 0, Aggregate::Sum},
             [](const DemoRow &r) {
                 // A stop returns an empty value, so its cell stays blank instead of showing 0.
                 // The four drives add up to 452800 metres. The cast is there because std::int64_t
                 // may be a type that QVariant has no constructor for.
                 return r.drive ? QVariant(qlonglong(r.metres)) : QVariant();
             }},
            {ColumnSpec{kPaliwo, QStringLiteral("Paliwo|[l]"), right, 70, true, ValueKind::Real, 1,
                        Aggregate::Sum},
             [](const DemoRow &r) {
                 return r.drive ? QVariant(r.fuel) : QVariant();
             }},
    };
    auto *model = new Model(std::move(columns));
    model->setRowColours([](const DemoRow &r) {
        // Drives share one colour pair; a stop takes one of ten consecutive pairs starting at
        // Kolor1. The remainder is taken before the addition, so period 4 gives Kolor1 + 4 and
        // period 12 would give Kolor1 + 2.
        return r.drive ? kolory.kolory(TRekKoloryROgol::Jazda)
                       : kolory.kolory(TRekKoloryROgol::Kolor1 + r.period % 10);
    });
    // The rows run through the day without gaps: each starts when the one before it ends. A stop
    // opens a new period and the drive after it keeps that number, which is why the stops change
    // colour down the grid.
    model->setRows({
            {false, at(0, 0), at(6, 12), QStringLiteral("Łódź, ul. Piotrkowska 12"), 0, 0, 0},
            {true, at(6, 12), at(8, 3), QStringLiteral("Łódź → Warszawa (A2)"), 134200, 38.4, 0},
            {false, at(8, 3), at(9, 41), QStringLiteral("Warszawa, ul. Grochowska 278"), 0, 0, 1},
            {true, at(9, 41), at(10, 16), QStringLiteral("Warszawa – Ursus"), 17800, 6.1, 1},
            {false, at(10, 16), at(12, 30), QStringLiteral("Warszawa, ul. Posag 7 Panien 8"), 0, 0,
             2},
            {true, at(12, 30), at(14, 52), QStringLiteral("Warszawa → Radom → Kielce (S7)"), 181500,
             52.7, 2},
            {false, at(14, 52), at(15, 20), QStringLiteral("Kielce, ul. Zagnańska 84"), 0, 0, 3},
            {true, at(15, 20), at(17, 44), QStringLiteral("Kielce → Kraków (S7)"), 119300, 33.9, 3},
            {false, at(17, 44), at(23, 59), QStringLiteral("Kraków, ul. Półłanki 18"), 0, 0, 4},
    });
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Raport eksploatacji – szczegóły"));
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(6, 6, 6, 6);
    auto *view = new ReportGridView(w);
    // The model was created without a parent and the view does not own it, so this ties its life
    // to the window's.
    model->setParent(view);
    model->setLinesPerRow(1);
    view->setModel(model);
    // Sorted before selecting, because selectRow counts rows in the order shown. The sample is
    // already in ascending order of start, so row 3 is the drive that begins at 9:41.
    view->table()->sortByColumn(kOd, Qt::AscendingOrder);
    view->table()->selectRow(3);
    lay->addWidget(view);
    w->resize(860, 330);
    // The place column is the stretch column, so the long addresses get the width the other
    // columns leave.
    view->fitColumns(kMiejsce);
    return w;
}

// A zone alarm history drawn from one cell function: the red header running from the darker red
// at the top, sorted by its start column, three rows selected.
QWidget *demoCellFunctionGrid()
{
    struct Alarm
    {
        QString pojazd, strefa, rodzaj;
        // Start hour and minute, then the length of the stay in minutes. They are kept as numbers
        // so that sorting compares amounts and not the printed text.
        int odH, odM, minuty;
        bool naruszenie;
    };
    // Static because the cell function and the sort callback both work on it after this function
    // has returned. Sorting reorders it in place, so a later call starts from the order the last
    // sort left.
    static std::vector<Alarm> alarmy = {
            {QStringLiteral("WE 1234A"), QStringLiteral("Baza Łódź"), QStringLiteral("Postój"), 6,
             12, 38, false},
            {QStringLiteral("EL 2F"), QStringLiteral("Centrum Warszawa"),
             QStringLiteral("Niedozwolony pobyt"), 9, 41, 35, true},
            {QStringLiteral("KR 77"), QStringLiteral("Magazyn Kraków"), QStringLiteral("Postój"),
             10, 16, 134, false},
            {QStringLiteral("WE 1234A"), QStringLiteral("Strefa A2"),
             QStringLiteral("Przekroczony czas"), 12, 30, 142, true},
            {QStringLiteral("PO 5511"), QStringLiteral("Terminal Poznań"), QStringLiteral("Postój"),
             14, 52, 28, false},
            {QStringLiteral("GD 90"), QStringLiteral("Port Gdańsk"),
             QStringLiteral("Brak pojazdu w strefie"), 15, 20, 144, true},
            {QStringLiteral("EL 2F"), QStringLiteral("Baza Łódź"), QStringLiteral("Postój"), 17, 44,
             375, false},
    };
    // Indexed by column number, so it needs one heading for each of the five columns given to
    // Ustaw. Static for the same reason as the alarms.
    static const QString naglowki[]
            = {QStringLiteral("Pojazd"), QStringLiteral("Strefa"), QStringLiteral("Początek"),
               QStringLiteral("Czas|pobytu"), QStringLiteral("Rodzaj alarmu")};
    // Row 0 is the heading and data rows count from 1, so row 1 reads alarmy[0] and row 7 the last
    // alarm. There is no range check here: the caller must stay within the counts given to Ustaw.
    const TFunkcjaKomorki komorka = [](int c, int r, TKomorkaDruku &k) {
        k.Rozmiar = 10;
        if (r == 0) {
            k.Tekst = naglowki[c];
            // Headings leave before the background is set, so they get only the text and the size.
            return;
        }
        const Alarm &a = alarmy[size_t(r - 1)];
        k.Tlo = kolorRGB(255, 251, 240);
        switch (c) {
        case 0:
            k.Tekst = a.pojazd;
            break;
        case 1:
            k.Tekst = a.strefa;
            break;
        case 2:
            // Both numbers are padded to two digits with zeros: 9 and 41 give "09:41".
            k.Tekst = QStringLiteral("2024-05-14 %1:%2")
                              .arg(a.odH, 2, 10, QLatin1Char('0'))
                              .arg(a.odM, 2, 10, QLatin1Char('0'));
            break;
        case 3:
            // Whole hours and the minutes left over, without padding: 134 gives "2h:14m" and 38
            // gives "0h:38m".
            k.Tekst = QStringLiteral("%1h:%2m").arg(a.minuty / 60).arg(a.minuty % 60);
            break;
        default:
            k.Tekst = a.rodzaj;
            // Only a violation changes the text colour; the other rows keep the colour the cell
            // came with.
            if (a.naruszenie)
                k.Kolor = kolorRGB(200, 0, 0);
        }
    };
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Strefy - raport pobytu"));
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(6, 6, 6, 6);
    auto *view = new ReportGridView(w);
    auto *model = new grid::TModelFunkcjiKomorek(view);
    // The count covers data rows only; the heading row 0 of the cell function is not part of it.
    model->Ustaw(5, int(alarmy.size()), komorka);
    // Sorts the alarms themselves, since the cell function reads them by position. Descending
    // order swaps the operands instead of negating the result: the comparison stays strict, as
    // stable_sort requires, and alarms with equal keys keep their previous order in both
    // directions.
    model->UstawSortowanie([](int c, Qt::SortOrder o) {
        std::stable_sort(alarmy.begin(), alarmy.end(), [&](const Alarm &a, const Alarm &b) {
            const auto klucz = [c](const Alarm &x) -> QString {
                switch (c) {
                case 0:
                    return x.pojazd;
                case 1:
                    return x.strefa;
                case 3:
                    // The keys are compared as text, so numbers are padded to six digits: "000038"
                    // sorts before "000134", while plain "134" would come before "38".
                    return QString::number(x.minuty).rightJustified(6, u'0');
                case 4:
                    return x.rodzaj;
                default:
                    // Column 2 sorts by minutes since midnight, so 9:41 becomes 581 and the key
                    // "000581". The date can be left out because all rows print the same one.
                    return QString::number(x.odH * 60 + x.odM).rightJustified(6, u'0');
                }
            };
            return o == Qt::AscendingOrder ? klucz(a) < klucz(b) : klucz(b) < klucz(a);
        });
    });
    view->setModel(model);
    view->setHeaderGradient(kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
    // With a shade set, selected cells keep their own text colour, so the red of a violation still
    // shows inside the selection.
    view->setSelectionShade(85);
    QFont f = view->table()->font();
    // Set before fitColumns, whose widths depend on how wide the texts are drawn.
    f.setPixelSize(13);
    view->table()->setFont(f);
    // Longest stay first: 375 minutes, then 144, 142, 134 and so on.
    view->table()->sortByColumn(3, Qt::DescendingOrder);
    lay->addWidget(view);
    w->resize(820, 280);
    view->fitColumns(1);
    view->table()->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(3, 4)),
                                            QItemSelectionModel::Select
                                                    | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without replacing the selection made just above.
    view->table()->selectionModel()->setCurrentIndex(model->index(3, 0),
                                                     QItemSelectionModel::NoUpdate);
    return w;
}

} // namespace

// The lambdas capture nothing by reference, so they stay valid after this function returns; a
// window is built when its lambda is called.
void registerReportingShots()
{
    registerOperationReportShots();
    registerReportOutputShots();
    registerTripsReportShots();
    registerAreaVisitsShots();
    registerShot(QStringLiteral("ReportGridView"), [] { return demoGrid(); });
    registerShot(QStringLiteral("TModelFunkcjiKomorek"), [] { return demoCellFunctionGrid(); });
    registerShot(QStringLiteral("TOWyborWyswKolumn"), [] {
        auto *w = new TOWyborWyswKolumn();
        w->Wyczysc();
        const char *names[]
                = {"Tryb jazdy",    "Obszar",   "Identyfikacja", "Okres",          "Zdarzenie",
                   "Stan",          "Paliwo",   "Licznik km",    "Licznik paliwa", "Temperatura 1",
                   "Temperatura 2", "Napięcie", "Pozycja"};
        int i = 0;
        // The counter is compared before it is incremented, so the flag is true for the first name
        // alone.
        for (const char *n : names)
            w->DodajKolumne(QString::fromUtf8(n), i++ == 0);
        // Counting the names from 0, these are "Identyfikacja", "Temperatura 2" and "Napięcie".
        w->Dane().Ustaw(2, false);
        w->Dane().Ustaw(10, false);
        w->Dane().Ustaw(11, false);
        // shown without reading a file: the marks above stand
        w->show();
        // Marks are copied by position, so row k of the list has to stand for entry k of the data.
        // Running after show() makes these the last states set.
        for (int k = 0; k < w->Lista->count(); ++k)
            w->Lista->item(k)->setCheckState(w->Dane().Pozycja(k).checked ? Qt::Checked
                                                                          : Qt::Unchecked);
        return w;
    });
    registerShot(QStringLiteral("TOEV_ROgol_Opcje"), [] { return new TOEV_ROgol_Opcje(); });
    registerShot(QStringLiteral("TOEV_ROgol_OpcjeKol"), [] {
        // The dialog gets only a pointer, so the table must outlive this lambda. Being static, it
        // is also shared by every window this builder makes.
        static TRekKoloryROgol table;
        auto *w = new TOEV_ROgol_OpcjeKol();
        w->Tabela = &table;
        return w;
    });
    registerShot(QStringLiteral("TORPPostojowOpcje"), [] {
        auto *w = new TORPPostojowOpcje();
        w->Wypelnij(TRekOpcjeRPPrzejazdow{});
        return w;
    });
    registerShot(QStringLiteral("TORPPrzejazdowDefKolors"),
                 [] { return new TORPPrzejazdowDefKolors(); });
    registerShot(QStringLiteral("TORPPrzejazdowMinCzasObsz"), [] {
        static RPPrzejazdowMinCzasObsz::Obszary obszary;
        // The list is static and outlives the call, so without clearing it a second window would
        // show the seven areas twice.
        obszary.clear();
        const struct
        {
            int id, minuty;
            const char *nazwa, *tekst;
        } dane[] = {{1, 30, "Baza Łódź", "ul. Przybyszewskiego 176"},
                    {2, 5, "Magazyn Stryków", "Centrum logistyczne"},
                    {3, 90, "Klient – Grochowska", "Warszawa"},
                    {4, -1, "Stacja paliw A2", ""},
                    {5, 15, "Zakład Piotrków", "brama 2"},
                    {500001, 10, "Parking Tuszyn", "miejsce stałe"},
                    {500002, 5, "Myjnia Rzgów", "miejsce stałe"}};
        for (const auto &d : dane) {
            auto o = std::make_unique<TRekObszar>();
            o->Id = d.id;
            // Here Typ1 carries the minutes column of the sample table.
            o->Typ1 = d.minuty;
            o->Nazwa = QString::fromUtf8(d.nazwa);
            o->Tekst1 = QString::fromUtf8(d.tekst);
            obszary.push_back(std::move(o));
        }
        return new TORPPrzejazdowMinCzasObsz(obszary);
    });
    registerShot(QStringLiteral("TOParametryWydrukuRaportu"),
                 [] { return new TOParametryWydrukuRaportu(); });
    registerShot(QStringLiteral("TOEV_Przej_OpcjeKol"), [] {
        static TRekKoloryPrzej table;
        auto *w = new TOEV_Przej_OpcjeKol();
        w->Tabela = &table;
        return w;
    });
    registerShot(QStringLiteral("TOEV_ROgol_Opcje_MinTObs"), [] {
        auto *w = new TOEV_ROgol_Opcje_MinTObs();
        TRekListaIndeks<TRekMinCzasObszaru> opcje;
        // Entries exist for areas 3 and 5 only, so the six areas listed below include some with a
        // minimum stay and some without.
        opcje.utworz(TRekMinCzasObszaru{3, 90, QString()});
        opcje.utworz(TRekMinCzasObszaru{5, 15, QString()});
        opcje.buduj();
        w->Lista.Wypelnij({{1, QStringLiteral("Baza Łódź")},
                           {2, QStringLiteral("Magazyn Stryków")},
                           {3, QStringLiteral("Centrum dystrybucyjne Kraków")},
                           {4, QStringLiteral("Parking Piotrków")},
                           {5, QStringLiteral("Klient – Grochowska")},
                           {6, QStringLiteral("Stacja paliw Orlen A2")}},
                          opcje);
        return w;
    });
    registerShot(QStringLiteral("TOSzablonyOpcji"), [] {
        auto *w = new TOSzablonyOpcji();
        // Loaded before the sample templates are added, since a load afterwards could replace
        // them.
        w->Tabela.Wczytaj();
        for (const char *n :
             {"Dzienny – ciężarowe", "Tygodniowy – dostawcze", "Miesięczny – flota"})
            w->NowySzablon(IdOpcji::RaportEksploatacji, QString::fromUtf8(n));
        w->IdOpcji = IdOpcji::RaportEksploatacji;
        w->Tryb = 1;
        w->show();
        // Chosen after show(), because setCurrentRow selects nothing while the list has no such
        // row.
        w->ListBox1->setCurrentRow(1);
        return w;
    });
    registerShot(QStringLiteral("TOEV_Przej_Opcje"), [] { return new TOEV_Przej_Opcje(); });
    registerShot(QStringLiteral("TODodanieTrasy"), [] {
        auto *d = new TODodanieTrasy();
        // The fractions are times of day: .25 is 06:00 and .75 is 18:00, both on the same day.
        d->UstawTrase(0, 46100.25, 46100.75);
        d->ePojazd->setText(QStringLiteral("Dostawczy 03 (WX 4711A)"));
        d->eNazwa->setText(QStringLiteral("Poranny rozwóz Mokotów"));
        d->mOpis->setPlainText(QStringLiteral("Stały kurs do hurtowni"));
        return d;
    });
    registerShot(QStringLiteral("TOEV_RStat_Opcje"), [] { return new TOEV_RStat_Opcje(); });
    registerShot(QStringLiteral("TOEV_RpOdwiedzinObs_Opcje"),
                 [] { return new TOEV_RpOdwiedzinObs_Opcje(); });
    registerShot(QStringLiteral("TOPlanyTrasRP_Opcje"), [] { return new TOPlanyTrasRP_Opcje(); });
    registerShot(QStringLiteral("TOEV_RTar_Opcje"), [] { return new TOEV_RTar_Opcje(); });
    registerShot(QStringLiteral("TORaportSzczegolowy_Opcje"),
                 [] { return new TORaportSzczegolowy_Opcje(); });
    registerShot(QStringLiteral("TOSzablonyOpcjiExt"), [] {
        // two predefined templates of the program and two of the user's
        const QString predef = programFolder() + QStringLiteral("szablony/style_jazdy");
        // This builder writes into the program folder: it creates the directories when they are
        // absent and rewrites both list files on each call.
        QDir().mkpath(predef);
        QFile index(predef + QStringLiteral("/szablony.txt"));
        // A list of predefined templates: the number of entries, then a name line and a file line
        // for each. The file is opened without text mode so that the \r\n pairs are written
        // exactly as they stand. When it cannot be opened, the builder goes on without writing it.
        if (index.open(QIODevice::WriteOnly))
            index.write(toCp1250(QStringLiteral("2\r\nStandardowy\r\nstandard.ini\r\n"
                                                "Ekonomiczny\r\neko.ini\r\n")));
        // Closing flushes the text to disk before the dialog is created and can read it.
        index.close();
        const QString user = programFolder() + QStringLiteral("StyleJazdy");
        QDir().mkpath(user);
        QFile own(user + QStringLiteral("/szablony.txt"));
        // The user's list begins with two numbers instead of one; the second, 2, is the number of
        // name and file pairs that follow.
        if (own.open(QIODevice::WriteOnly))
            own.write(toCp1250(QStringLiteral("4\r\n2\r\nFlota miejska – zima\r\nszablon_3.ini"
                                              "\r\nTrasy międzynarodowe\r\nszablon_4.ini\r\n")));
        own.close();
        auto *w = new TOSzablonyOpcjiExt();
        w->UstawRozszerzenie(QStringLiteral("ini"));
        w->UstawKatalog(user);
        // Takes only the folder's name, unlike UstawKatalog above, which gets a full path. The
        // name has to match the last part of the path created under "szablony".
        w->UstawKatalogPredefiniowanych(QStringLiteral("style_jazdy"));
        w->Tryb = 1;
        w->show();
        w->ListBox1->setCurrentRow(2);
        return w;
    });
    registerShot(QStringLiteral("TOWprowadzUwage"), [] {
        auto *w = new TOWprowadzUwage();
        // the texts offered come from the notes already made in the same kind of report
        auto *notes = new TOCacheUwag(w);
        notes->ZapiszUwage(2, 7, 45400.25, 1, QStringLiteral("Rozładunek u klienta"), 0,
                           kolorRGB(255, 240, 200));
        notes->ZapiszUwage(2, 7, 45400.5, 1, QStringLiteral("Przerwa śniadaniowa"), 0,
                           kolorRGB(220, 240, 255));
        // The same 2 as the first argument of both notes above; with another kind of report those
        // texts would not belong to it.
        w->RodzajRaportu = 2;
        w->KolorNapisu = kolorRGB(128, 0, 0);
        w->KolorTla = kolorRGB(255, 250, 205);
        w->UstawTekst(QStringLiteral("Postój za długi – wyjaśnić z kierowcą"));
        return w;
    });
    // the main map window's options on their three pages, for a vehicle with both limits and a
    // few highlight rules
    for (int strona = 0; strona < 3; ++strona) {
        // Names end in 1 to 3 while the page index runs from 0 to 2. The index is captured by
        // value, because the loop variable is gone by the time the lambda runs.
        registerShot(QStringLiteral("TOMXGlowneMapa_Opcje_%1").arg(strona + 1), [strona] {
            // Owns the data object the dialog is given by reference, and the dialog as well, so
            // the data stays alive while the window is open.
            auto *holder = new QWidget;
            auto *dane = new TOMXGlowneMapaDane(holder);
            dane->MAXV = 90;
            dane->MAXRPM = 2500;
            // Written before the dialog is made: its constructor receives only the vehicle data
            // and a parent, so the highlight rules have to be in the store by then.
            MXGlowneMapa::ZapiszWyroznienia(
                    QString(), {{QStringLiteral("Drzwi chłodni"), kolorRGB(0, 160, 230)},
                                {QStringLiteral("Agregat + Drzwi chłodni"), kolorRGB(230, 60, 40)},
                                {QStringLiteral("Pompa paliwa"), kolorRGB(240, 180, 0)}});
            auto *w = new TOMXGlowneMapa_Opcje(*dane, holder);
            w->PageControl1->setCurrentIndex(strona);
            w->FormShow();
            w->setAttribute(Qt::WA_DeleteOnClose);
            // Closing the window deletes it, and that in turn releases the holder with the data.
            // It has to be deleteLater: the signal comes from inside the dialog's destructor while
            // the dialog is still the holder's child, and deleting the holder at once would
            // destroy the dialog a second time.
            QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
            return static_cast<QWidget *>(w);
        });
    }

    // the main map window's small dialogs
    registerShot(QStringLiteral("TOMXGlowneMapa_Wydruk"), [] {
        auto *w = new TOMXGlowneMapa_Wydruk();
        w->UstawJakosc(3);
        return w;
    });
    registerShot(QStringLiteral("TOMXMapaWielePoj"), [] {
        auto *holder = new QObject;
        // On the heap because the dialog is given the vector itself and outlives this lambda. A
        // vector cannot be a child of a QObject, so the holder's destroyed signal deletes it.
        // Closing the window therefore frees the dialog first, then the holder, then the vector.
        auto *lista = new std::vector<TRekPojazdWielu>;
        QObject::connect(holder, &QObject::destroyed, [lista] { delete lista; });
        auto *w = new TOMXMapaWielePoj(*lista);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
        const char *const nazwy[] = {"WX 4021K Scania R450", "KR 7Y113 Volvo FH", "PO 55E2 MAN TGX",
                                     "GD 1234C Iveco Daily"};
        for (const char *n : nazwy) {
            TRekPojazdWielu r;
            // Gives ids 1 to 4, provided DodajRekord appends to this same vector; the size is read
            // again for each record.
            r.IdPojazdu = int(lista->size()) + 1;
            r.Nazwa = QString::fromUtf8(n);
            w->DodajRekord(r);
        }
        return static_cast<QWidget *>(w);
    });
    registerShot(QStringLiteral("TOMXGlowneMapa_DodajWyrAktWe"), [] {
        auto *w = new TOMXGlowneMapa_DodajWyrAktWe();
        w->Edit1->setText(QStringLiteral("Drzwi chłodni + Agregat"));
        // Text and colour are in place before FormShow runs.
        w->Kolor = kolorRGB(0, 120, 215);
        w->FormShow();
        return w;
    });
    registerShot(QStringLiteral("TOMXMapa_KrotkiePodsumowanie"), [] {
        auto *w = new TOMXMapa_KrotkiePodsumowanie();
        // The values are finished texts, so nothing is calculated from them and they must agree by
        // hand: 412 km in 9h:34m is about 43 km/h, and 118.6 L over 412 km is 28.8 L per 100 km.
        // Change one and its dependants need changing too.
        w->Wypelnij({{{QStringLiteral("Początek"), QStringLiteral("2026-03-02 06:12:40")},
                      {QStringLiteral("Koniec"), QStringLiteral("2026-03-02 15:47:05")},
                      {QStringLiteral("Czas trwania"), QStringLiteral("9h:34m")},
                      {QStringLiteral("Dystans"), QStringLiteral("412km")},
                      {QStringLiteral("Prędkość średnia"), QStringLiteral("43km/h")},
                      {QStringLiteral("Zużycie paliwa"), QStringLiteral("118.6L")},
                      {QStringLiteral("Tankowania"), QStringLiteral("210.0L")},
                      {QStringLiteral("Ubytki"), QStringLiteral("0.0L")},
                      {QStringLiteral("Średnie zużycie"), QStringLiteral("28.8L/100km")},
                      {QStringLiteral("Zużycie paliwa (can)"), QStringLiteral("121.3L")},
                      {QStringLiteral("Średnie zużycie (can)"), QStringLiteral("29.4L/100km")}}});
        return w;
    });
}

} // namespace velmo
