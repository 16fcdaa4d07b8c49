/*
 * Edits a list of vehicles and their route colours in a two-column grid. The entries are kept by
 * Logika: the function given to ModelEkranu takes the names from it and the painter of column 1
 * takes the colours. Handlers that change the entries call Odswiez afterwards, so that the row
 * count follows the list. The vehicle picker and the colour chooser are replaceable functions, and
 * an empty optional from either means that nothing was chosen.
 */
#include "reporting/ui/mainmap/MXMapaWielePoj.h"

#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

using velmo::kolorRGB;
using velmo::toQColor;

TOMXMapaWielePoj::TOMXMapaWielePoj(std::vector<TRekPojazdWielu> &lista, QWidget *parent)
    : QDialog(parent)
    , Logika(lista)
{
    setObjectName(QStringLiteral("OMXMapaWielePoj"));
    setWindowTitle(QStringLiteral("Wybór pojazdów dla pokazania wielu tras"));
    resize(380, 320);
    auto *lay = velmo::dialogBody(this);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(240, 245, 252), kolorRGB(197, 213, 235));
    Ekran->setFooterEnabled(false);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(20);
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->table()->horizontalHeader()->setStretchLastSection(true);
    // column 1: the route colour as a framed sample 3 pixels in from the sides, 2 from top and
    // bottom
    Ekran->setCellPainter(1,
                          [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
                              g->save();
                              g->fillRect(o.rect, toQColor(kolorRGB(255, 251, 240)));
                              // Model rows here start at 0 with the first entry, unlike in
                              // Odswiez, where row 0 is the heading. The grid keeps a row even for
                              // an empty list, so the index is checked and such a row gets the
                              // background only.
                              const std::size_t n = std::size_t(i.row());
                              if (n < Logika.Lista().size()) {
                                  // drawRect with a one pixel pen covers one pixel more than the
                                  // rectangle's width and height, hence -4 and -3. In a cell 100
                                  // wide the frame covers pixels 3 to 96, leaving 3 free on both
                                  // sides.
                                  const QRect r = o.rect.adjusted(3, 2, -4, -3);
                                  g->setPen(Qt::black);
                                  g->setBrush(toQColor(Logika.Lista()[n].Kolor));
                                  g->drawRect(r);
                              }
                              g->restore();
                          });
    lay->addWidget(Ekran, 1);
    Button2 = velmo::dialogButton(QStringLiteral("Wybierz"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Czyść"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *rz = velmo::buttonRowLeft({Button2, Button3});
    rz->addWidget(Button1);
    lay->addLayout(rz);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &TOMXMapaWielePoj::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOMXMapaWielePoj::Button3Click);
    connect(Ekran->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The view's index belongs to the proxy, so it is mapped back to the model before it can
        // name an entry. EkranDblClick counts the heading as row 0, hence the + 1: model row 0
        // becomes row 1 and then entry 0.
        const QModelIndex s = Ekran->proxy()->mapToSource(i);
        if (s.isValid())
            EkranDblClick(s.column(), s.row() + 1);
    });

    WybierzPojazdy
            = [](const std::vector<std::int32_t> &ids) -> std::optional<std::vector<std::int32_t>> {
        // No picker window and a picker closed without a choice give the same answer, which
        // Button2Click takes as "change nothing". An empty vector is different: it counts as a
        // choice and goes on to PrzyjmijWybor.
        if (!OWyborPojazdow2)
            return std::nullopt;
        std::vector<std::int32_t> w = velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, ids,
                                                                  [] { OWyborPojazdow2->exec(); });
        if (OWyborPojazdow2->Dane.Wynik != 1)
            return std::nullopt;
        return w;
    };
    WybierzKolor = [this](TColor k) {
        return velmo::chooseColour(this, k);
    };
    Robocze::UstawGradientyFormy(this);
    Odswiez();
}

TOMXMapaWielePoj::~TOMXMapaWielePoj()
{
    // Logika is destroyed before the QDialog base deletes the child widgets. Taking the model away
    // first keeps the grid from asking for cells whose function reads Logika.
    Ekran->setModel(nullptr);
}

void TOMXMapaWielePoj::Odswiez()
{
    // the grid shows at least one data row, as the list's rows do
    const int wiersze = Logika.LiczbaWierszySiatki() - 1;
    ModelEkranu->Ustaw(2, wiersze, [this](int k, int w, TKomorkaDruku &c) {
        // k is the column and w the row, with the heading at w = 0, so entry n is shown at w = n +
        // 1. Column 1 gets no text below the heading because its painter draws the colour sample.
        if (w == 0) {
            c.Tekst = k == 0 ? QStringLiteral("Pojazd") : QStringLiteral("Kolor");
            return;
        }
        c.Tlo = kolorRGB(255, 251, 240);
        const std::size_t n = std::size_t(w - 1);
        if (k == 0 && n < Logika.Lista().size())
            c.Tekst = Logika.Lista()[n].Nazwa;
    });
    Ekran->table()->setColumnWidth(0, 220);
}

void TOMXMapaWielePoj::Button2Click()
{
    if (!WybierzPojazdy)
        return;
    const auto w = WybierzPojazdy(Logika.Identyfikatory());
    // a cancelled picker leaves the entries as they were
    if (!w)
        return;
    Logika.PrzyjmijWybor(*w);
    Odswiez();
}

void TOMXMapaWielePoj::Button3Click()
{
    Logika.Czysc();
    Odswiez();
}

void TOMXMapaWielePoj::DodajRekord(TRekPojazdWielu r)
{
    Logika.DodajRekord(std::move(r));
    Odswiez();
}

void TOMXMapaWielePoj::EkranDblClick(int kolumna, int wiersz)
{
    // For row 0 the subtraction wraps to a huge index, but the test below returns before it is
    // used. The same test ignores a double click on the blank row of an empty list.
    const std::size_t n = std::size_t(wiersz - 1);
    if (wiersz < 1 || n >= Logika.Lista().size())
        return;
    if (kolumna == 0) {
        // The entry's index is handed out and what happens to the vehicle is left to the function
        // installed; with none, a double click on the name changes nothing.
        if (PrzelaczPojazd)
            PrzelaczPojazd(n);
    } else if (kolumna == 1 && WybierzKolor) {
        if (const auto k = WybierzKolor(Logika.Lista()[n].Kolor))
            Logika.UstawKolor(n, *k);
    }
    // Runs after a cancelled colour choice as well, which only sets the same rows again.
    Odswiez();
}
