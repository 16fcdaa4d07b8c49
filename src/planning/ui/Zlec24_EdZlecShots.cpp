/*
 * Registers three pictures of the daily order editor, each built by its own factory. The editor
 * picture starts in tabela(), which fills a table in a temporary folder, then zlecenie() adds one
 * full order and edytor() opens the dialog on it and hands it the table. The load dialog is
 * prepared by such an editor and then owns it, while the transport list skips the editor and
 * prints a filled record to PDF. The sample days and times are constants, so they do not follow
 * the clock.
 */
#include "planning/ui/Zlec24_EdZlecShots.h"

#include "planning/Zlec24_ListPrzewozowy.h"
#include "planning/ui/Zlec24_EdZlec.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/output/Drukara.h"
#include "reporting/ui/output/WydrukiShots.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>

namespace velmo {

namespace {

// One minute as a fraction of a day, since dates count in days: 420 * kMin is 07:00.
constexpr double kMin = 1.0 / 1440;
constexpr TDateTime kDzien = 46091; // Tuesday 2026-03-10

// A table of a few orders in a folder of the shot's own, kept by the window.
TOBXML_Zlec24_Zlec *tabela()
{
    // The folder is emptied and made again before the table is built on it, so nothing left by an
    // earlier call or run gets into the picture.
    static QString folder = QDir::tempPath() + QStringLiteral("/velmo-shot-zlec24-ed/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    auto *t = new TOBXML_Zlec24_Zlec(nullptr, folder);
    // Each row holds the three arguments of LiniaLadunku. "Cement" stands in two orders, as does
    // the trailer "WGM 41K7" below, so the names collected from the orders include repeats.
    const char *const ladunki[][3] = {{"Cement", "20", "1500"},
                                      {"Palety EUR", "33", "780"},
                                      {"Kruszywo", "24", "22000"},
                                      {"Cement", "10", "800"}};
    const char *const naczepy[] = {"WGM 41K7", "EL 3N20", "WGM 41K7", "LU 9P11"};
    for (int i = 0; i < 4; ++i) {
        auto r = t->NowyRekord();
        // Four days in a row at 06:00: i = 0 gives Monday 9 March, i = 3 Thursday 12 March.
        r->DATA = kDzien - 1 + i + 0.25;
        r->S_NCP = QString::fromUtf8(naczepy[i]);
        r->Ladunek = {TZlec24EdZlec::LiniaLadunku(QString::fromUtf8(ladunki[i][0]),
                                                  QString::fromUtf8(ladunki[i][1]),
                                                  QString::fromUtf8(ladunki[i][2]))};
        // The number is given while r still holds the record; Dodaj takes it over and r may not be
        // used after that.
        t->NadajNumer(*r);
        t->Dodaj(std::move(r));
    }
    return t;
}

TRekBXML_Zlec24_Zlec *zlecenie(TOBXML_Zlec24_Zlec &t)
{
    auto r = t.NowyRekord();
    r->DATA = kDzien + 0.25;
    // Two days before the order's day, at 14:30 (14.5 / 24 of a day).
    r->D_UTW = kDzien - 2 + 14.5 / 24;
    r->SN = 1;
    r->S_NTR = QStringLiteral("Łódź - Stryków - Kutno");
    r->S_NKR = QStringLiteral("Jan Nowak");
    r->S_TEL = QStringLiteral("+48 601 234 567");
    r->S_NCP = QStringLiteral("WGM 41K7");
    r->S_OPS = QStringLiteral("Dostawa do hurtowni, rozładunek od strony rampy 3");
    // Load lines in their stored form, with the fields parted by a bar.
    r->Ladunek = {QStringLiteral("Cement|20|1500"), QStringLiteral("Palety EUR|33|780"),
                  QStringLiteral("Folia stretch|4|120")};
    r->I_CLR = kolorRGB(70, 140, 230);
    const char *const obszary[] = {"Baza Łódź", "Hurtownia Stryków", "Magazyn Kutno"};
    for (int i = 0; i < 3; ++i) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = QString::fromUtf8(obszary[i]);
        // The middle point gets 09:00 here and 09:30 below, the last one 11:00 here. The first
        // point has -1 here and the last -1 below, in place of a time.
        p.D_PB = i == 0 ? -1 : (7 + 2 * i) * 60 * kMin;
        p.D_PC = i == 2 ? -1 : (7 * 60 + 2 * i * 60 + 30) * kMin;
        p.I_PD = i == 1;
        r->Punkty.push_back(p);
    }
    t.NadajNumer(*r);
    return t.Dodaj(std::move(r));
}

TOZlec24_EdZlec *edytor()
{
    // The editor keeps only a reference to this list, so it must outlive the editor; a plain local
    // would be gone at return.
    static const std::vector<TRekSublicencja> subl;
    TOBXML_Zlec24_Zlec *t = tabela();
    auto *e = new TOZlec24_EdZlec(*zlecenie(*t), *t, subl);
    // The order lives in the table and the editor refers to both. As the editor's child the table
    // stays as long as the editor does and is freed with it.
    t->setParent(e);
    e->NazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("WA 4512K");
    };
    return e;
}

// The editor's order as its transport list, printed on an A4 PDF printer and rendered back.
QWidget *listPrzewozowy()
{
    // Static, because a temporary folder is removed with its object and the PDF has to be there
    // when its page is read below.
    static QTemporaryDir dir;
    const QString plik = dir.path() + QStringLiteral("/list_przewozowy.pdf");
    TRekZlec24_Wydruk d;
    d.NrZlecenia = QStringLiteral("00017/2026");
    d.MiejsceZaladunku = QStringLiteral("Baza Łódź");
    d.AdresZaladunku = QStringLiteral("ul. Transportowa 12, 93-121 Łódź");
    d.MiejsceRozladunku = QStringLiteral("Hurtownia Stryków");
    d.AdresRozladunku = QStringLiteral("ul. Logistyczna 4, 95-010 Stryków");
    const char *const ladunki[][3]
            = {{"Cement", "20 m3", "1500 kg"}, {"Palety EUR", "33 szt.", "780 kg"}};
    for (const auto &l : ladunki) {
        d.NazwyLadunku << QString::fromUtf8(l[0]);
        d.Pojemnosci << QString::fromUtf8(l[1]);
        d.Wagi << QString::fromUtf8(l[2]);
    }
    d.Opis = QStringLiteral("Dostawa do hurtowni, rozładunek od strony rampy 3");
    d.Naczepa = QStringLiteral("WGM 41K7");
    d.Kategoria = QStringLiteral("Ciężarowe");
    d.Kierowca = QStringLiteral("Jan Nowak");
    d.Pojazd = QStringLiteral("WA 4512K");
    {
        // The inner block ends the print job before stronaPDF reads the file. The printer is
        // declared before drukara, so it is destroyed after it and the page callback never
        // outlives it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(plik);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(300);
        TODrukara drukara;
        drukara.UstawUrzadzenie(&printer, [&printer] { return printer.newPage(); });
        // the shot's own printer: no printer dialog
        Zlec24ListPrzewozowy::Drukuj(drukara, d, kDzien,
                                     executableFolder() + QStringLiteral("gfx/ListPrzewozowy.jpg"),
                                     false);
    }
    return stronaPDF(plik, 0, QStringLiteral("List przewozowy"));
}

} // namespace

void registerDailyOrderEditorShots()
{
    registerShot(QStringLiteral("TOZlec24_EdZlec"), [] { return edytor(); });
    registerShot(QStringLiteral("Zlec24_ListPrzewozowy"), [] { return listPrzewozowy(); });
    registerShot(QStringLiteral("TOZlec24_AddLadZlec"), []() -> QWidget * {
        // prepared by the editor, as "Dodaj" opens it; the editor goes with the dialog
        TOZlec24_EdZlec *e = edytor();
        auto *d = new TOZlec24_AddLadZlec;
        // Qt::Window keeps the editor a window of its own; as a plain child it would be laid
        // inside the dialog and appear in the picture.
        e->setParent(d, Qt::Window);
        e->PokazDodajLadunek(*d);
        d->eLadunek->setEditText(QStringLiteral("Cement"));
        d->ePojemnosc->setText(QStringLiteral("20"));
        d->eWaga->setText(QStringLiteral("1500"));
        return d;
    });
}

} // namespace velmo
