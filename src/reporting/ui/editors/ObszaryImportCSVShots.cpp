// Shots of "Import obszarów z pliku CSV" over a customer list with its sample line and trial
// decodings, and of the developer memo with the area listing of the editor's Z key.
#include "core/Cp1250.h"
#include "maps/PlikObszarow.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/editors/ObszaryImportCSV.h"
#include "server/ui/TestMemo.h"
#include "shell/Ikony.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// mkpath also succeeds when the folder is already there, so repeated runs can share it. The path
// is returned with its trailing slash.
QString folderShotu()
{
    const QString katalog = velmo::programFolder() + QStringLiteral("BazyXML/obszary_csv_shot/");
    QDir().mkpath(katalog);
    return katalog;
}

// Fills the dialog through its public controls, as a user would. The window has no parent, so
// whoever receives the pointer has to dispose of it.
TOObszaryImportCSV *oknoImportu()
{
    if (!ListaIkonObszarow)
        velmo::createIconLists(qApp);
    const QString plik = velmo::programFolder() + QStringLiteral("klienci_2026.csv");
    QFile f(plik);
    // WriteOnly truncates, so each run starts from the same two customers. If the file cannot be
    // opened, the dialog is still built.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(velmo::toCp1250(QStringLiteral(
                "Nazwa;Kod;Miasto;Ulica;Nr;Osoba;Uwagi;Segment\r\n"
                "\"Hurtownia Żak\";90-418;Łódź;Piotrkowska;112;Anna Wiśniewska;"
                "rampa od podwórza;Hurt\r\n"
                "Sklep Pod Lipami;30-002;Kraków;Długa;7;Jan Kowalczyk;;Detal\r\n")));
        f.close();
    }
    auto *w = new TOObszaryImportCSV(nullptr, folderShotu());
    w->Edit1->setText(plik);
    w->eWierszPocz->setText(QStringLiteral("2"));
    w->Kolumny[TOObszaryImportCSV::Opis1]->setText(QStringLiteral("6"));
    w->Kolumny[TOObszaryImportCSV::Opis2]->setText(QStringLiteral("7"));
    w->Kolumny[TOObszaryImportCSV::Kat1]->setText(QStringLiteral("8"));
    w->Podglady[TOObszaryImportCSV::Kat2]->setText(QStringLiteral("Klienci 2026"));
    // click() and not setChecked(), because it emits the clicked signal that runs wlaczKategorie.
    w->cbKatStala[1]->click(); // a fixed second category: its column disabled
    w->PokazPrzyklad();
    // Runs after the sample is loaded and stops at Kat1: a trial of Kat2 would overwrite the fixed
    // text entered above.
    for (int i = TOObszaryImportCSV::Nazwa; i <= TOObszaryImportCSV::Kat1; ++i)
        w->ProbaKolumny(i);
    // Enough without a repaint, as showEvent draws the symbol later.
    w->Logika.U.Symbol = 3;
    return w;
}

TOTestMemo *memoListingu()
{
    TOBXML_Obszary t(nullptr, folderShotu());
    struct Przyklad
    {
        const char *nazwa, *k1, *k2, *kn, *ad, *ii, *op;
        double x1, y1, x2, y2;
    };
    // X1, Y1 is the lower corner and X2, Y2 the upper one in each row, with longitude as X. The
    // last two rows leave some texts empty.
    const Przyklad przyklady[] = {
            {"Baza Łódź - Teofilów", "Baza", "Łódź", "Dyspozytor zmiany", "ul. Aleksandrowska 159",
             "brama B", "Parking dla 40 zestawów", 19.3779, 51.7901, 19.3921, 51.7985},
            {"Centrum dystrybucyjne Stryków", "Magazyn", "Łódź", "Jan Kowalczyk", "Cesarska 1",
             "awizacja", "Rozładunek 6:00 - 14:00; awizacja dzień wcześniej", 19.5841, 51.9012,
             19.6033, 51.9120},
            {"Klient - Piotrków Trybunalski", "Klient", "Piotrków", "", "Wojska Polskiego 65", "",
             "", 19.6702, 51.4021, 19.6801, 51.4099},
            {"Terminal kontenerowy Gdynia", "Klient", "Gdynia", "Biuro obsługi", "Kontenerowa 7",
             "", "Wjazd z kartą", 18.4965, 54.5301, 18.5140, 54.5402},
    };
    std::int32_t id = 1;
    for (const Przyklad &p : przyklady) {
        auto r = std::make_unique<TRekObszary>();
        // IDs run 1 to 4 in the order of the rows.
        r->ID = id++;
        r->NZ = QString::fromUtf8(p.nazwa);
        r->K1 = QString::fromUtf8(p.k1);
        r->K2 = QString::fromUtf8(p.k2);
        r->KN = QString::fromUtf8(p.kn);
        r->AD = QString::fromUtf8(p.ad);
        r->II = QString::fromUtf8(p.ii);
        r->OP = QString::fromUtf8(p.op);
        r->X1 = p.x1;
        r->Y1 = p.y1;
        r->X2 = p.x2;
        r->Y2 = p.y2;
        // Ownership passes to the table; r is empty from here on.
        t.Dodaj(std::move(r));
    }
    auto *memo = new TOTestMemo();
    // The listing is turned into text here, so the memo needs nothing from the table, which goes
    // when the function returns.
    memo->Memo1->setPlainText(PlikObszarow::Listing(t).join(u'\n'));
    return memo;
}

} // namespace

// Stores the factories under their names; the windows and their files are made when a factory is
// called.
void registerObszaryImportCSVShots()
{
    velmo::registerShot(QStringLiteral("TOObszaryImportCSV"), [] { return oknoImportu(); });
    velmo::registerShot(QStringLiteral("TOTestMemo_ListaObszarow"), [] { return memoListingu(); });
}
