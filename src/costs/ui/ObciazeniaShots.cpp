// The charges editor over a small company's drivers with charges in sync, known only here and
// changed here; the CSV import over a file of an accounting program with its header row skipped.
#include "costs/ui/ObciazeniaShots.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "costs/EdycjaObciazenKierowcowLogika.h"
#include "costs/ui/EdycjaObciazenKierowcow.h"
#include "costs/ui/ImportObciazenKierowcow.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace driver_charges_shots {

// A small data folder on disk, filled by the constructor: a drivers table, a charges table and a
// CSV file. The order of the members matters: folder is built from dir, and tabelaImportu is
// destroyed before dir removes the folder.
struct Firma
{
    QTemporaryDir dir;
    // The trailing slash is needed because file names are appended straight to this string.
    QString folder = dir.path() + QStringLiteral("/");
    // Kept as a member because the import dialog holds only a reference to the table it is given.
    std::unique_ptr<TOBXML_KierowcyKoszty> tabelaImportu;

    Firma()
    {
        TOBXML_Kierowcy k(nullptr, folder);
        const char *const kierowcy[][2]
                = {{"Jan", "Kowalski"},  {"Piotr", "Wiśniewski"}, {"Anna", "Zielińska"},
                   {"Tomasz", "Wójcik"}, {"Marek", "Kamiński"},   {"Paweł", "Lewandowski"}};
        // The counter is raised before use, so the drivers get I_ID 101 to 106 in list order and
        // XID 5101 to 5106. The kid values of the charges below rely on these numbers.
        std::int32_t id = 100;
        for (const auto &n : kierowcy) {
            auto r = k.NowyRekord();
            r->I_ID = ++id;
            r->XID = id + 5000;
            r->S_NZ = QString::fromUtf8(n[0]);
            r->S_NW = QString::fromUtf8(n[1]);
            k.Dodaj(std::move(r));
        }
        k.Sortuj();
        k.Zapisz();

        TOBXML_KierowcyKoszty t(nullptr, folder);
        // Three days ago, so that a change dated one day later still lies in the past.
        const TDateTime serwer = velmo::now() - 3;
        const struct
        {
            std::int32_t kid, kw;
            const char *temat, *uwagi, *ob;
            int stan; // 0 in sync, 1 local, 2 changed here
        } koszty[] = {
                {101, -25000, "Mandat za prędkość", "A2, km 214", "Dział floty", 0},
                {102, 120000, "Zaliczka na trasę", "Trasa do Lyonu", "Kadry", 0},
                {103, -8450, "Uszkodzenie lusterka", "Naczepa WGM 4471", "Warsztat", 2},
                {104, -15000, "Opłata drogowa", "Bramki PL", "Dział floty", 0},
                {105, 50000, "Premia kwartalna", "", "Zarząd", 1},
                {106, -3200, "Parking", "Poznań, 2 doby", "Dział floty", 1},
                {101, -12000, "Paliwo poza kartą", "Stacja w Kutnie", "Księgowość", 2},
        };
        // Two separate runs of numbers: synchronised rows count up from 7001 and local ones down
        // from -1. In list order the rows get 7001, 7002, 7003, 7004, -1, -2 and 7005.
        std::int32_t xid = 7000, lokalny = 0;
        for (const auto &c : koszty) {
            auto r = t.NowyRekord();
            r->I_KID = c.kid;
            r->I_KW = c.kw;
            r->S_TM = QString::fromUtf8(c.temat);
            r->S_UW = QString::fromUtf8(c.uwagi);
            r->S_OB = QString::fromUtf8(c.ob);
            r->I_MI = 11;
            r->I_RK = 2026;
            // A local row has a negative XID and is given no dates. The others get both dates, and
            // a row counts as changed here when XMODDATA is later than XDATA, by one day in this
            // data.
            if (c.stan == 1) {
                r->XID = --lokalny;
            } else {
                r->XID = ++xid;
                r->XDATA = serwer;
                r->XMODDATA = c.stan == 2 ? serwer + 1 : serwer;
            }
            t.Dodaj(std::move(r));
        }
        t.Zapisz();

        // The rows differ on purpose of format: the first has a quoted field with doubled quotes
        // and a decimal comma, the second a decimal point and a surname without its Polish letter.
        QFile f(folder + QStringLiteral("obciazenia_listopad.csv"));
        if (f.open(QIODevice::WriteOnly))
            f.write(velmo::toCp1250(QStringLiteral(
                    "Imię;Nazwisko;Temat;Kwota;Obciążający;Uwagi\r\n"
                    "Jan;Kowalski;\"Mandat \"\"fotoradar\"\"\";-250,00;Dział floty;A2 km 214\r\n"
                    "Anna;Zielinska;Zaliczka;1200.00;Kadry;Trasa do Lyonu\r\n")));
        tabelaImportu = std::make_unique<TOBXML_KierowcyKoszty>(nullptr, folder);
    }
};

// Built on the first call and shared by both windows, so the tables are written once per run.
Firma &firma()
{
    static Firma f;
    return f;
}

QWidget *edytor()
{
    auto *w = new TOEdycjaObciazenKierowcow(nullptr, firma().folder);
    w->show();
    w->ZaznaczWiersze({2});
    w->cxGrid->table()->clearFocus();
    return w;
}

QWidget *import()
{
    Firma &f = firma();
    auto *w = new TOImportKosztowKierowcy(nullptr, *f.tabelaImportu, f.folder);
    // Set before the file is loaded, because loading also updates the preview, which should show
    // the first row after the header.
    w->seWierszPoczatkowy->setValue(2);
    w->WczytajPlik(f.folder + QStringLiteral("obciazenia_listopad.csv"));
    // The index counts from 0, so 10 is the eleventh entry.
    w->cbMiesiac->setCurrentIndex(10);
    for (int i = 0; i < TOImportKosztowKierowcy::kLiczbaPol; ++i)
        w->bTestClick(i);
    w->show();
    return w;
}

} // namespace driver_charges_shots

void registerDriverChargesShots()
{
    registerShot(QStringLiteral("TOEdycjaObciazenKierowcow"),
                 [] { return driver_charges_shots::edytor(); });
    registerShot(QStringLiteral("TOImportKosztowKierowcy"),
                 [] { return driver_charges_shots::import(); });
}

} // namespace velmo
