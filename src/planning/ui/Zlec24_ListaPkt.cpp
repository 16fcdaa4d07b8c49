/*
 * Shows the points of one order in a grid whose cells come from a function reading the stored
 * state. Column order and widths are kept in m_kolumny by column id, while the grid counts display
 * positions, so KolumnaNaPozycji translates wherever the two meet. A new state or a dragged column
 * sets the grid up again, and fitting writes the measured widths back to m_kolumny so that the
 * next set-up uses them.
 */
#include "planning/ui/Zlec24_ListaPkt.h"

#include "core/ui/RoboczeKontrolki.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

TOZlec24_ListaPkt::TOZlec24_ListaPkt(QWidget *parent)
    : QDialog(parent)
    , m_kolumny(Zlec24_ListaPkt::SpecKolumn())
{
    setObjectName(QStringLiteral("OZlec24_ListaPkt"));
    setWindowTitle(QStringLiteral("Lista punktów"));
    resize(900, 360);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(4);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(21);
    t->horizontalHeader()->setFixedHeight(35);
    t->horizontalHeader()->setSectionsMovable(true);
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    root->addWidget(Ekran, 1);
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    root->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    connect(t->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int z, int na) { KolumnaPrzesunieta(z, na); });
    // The order has to be ready before ustawSiatke asks which column stands at each position.
    m_kolumny.PrzygotujKolejnosc();
    Robocze::UstawGradientyFormy(this);
    ustawSiatke();
}

TOZlec24_ListaPkt::~TOZlec24_ListaPkt()
{
    // The grid is a child widget and outlives the members, while its cell function reads m_stan
    // and m_kolumny. Taking the model off here keeps it from asking for cells after they are gone.
    Ekran->setModel(nullptr);
}

void TOZlec24_ListaPkt::UstawStan(const TRekXMLZlec24StanAkt &stan)
{
    // The state is copied, so the caller's object may go away while the window is open.
    m_stan = stan;
    ustawSiatke();
}

void TOZlec24_ListaPkt::ustawSiatke()
{
    // The count is captured by value in the cell function, so the grid has to be set up again
    // after each change of m_stan. With no points one blank row remains.
    const int punktow = Zlec24_ListaPkt::LiczbaPunktow(m_stan);
    ModelEkranu->Ustaw(m_kolumny.LiczbaKolumn(), std::max(1, punktow),
                       [this, punktow](int k, int w, TKomorkaDruku &c) {
                           c.Rozmiar = 10;
                           const int id = m_kolumny.KolumnaNaPozycji(k);
                           if (w == 0) {
                               // Row 0 is the heading, and a bar in its text marks a line break.
                               // Data rows start at 1, so row 1 shows Punkty[0].
                               c.Tekst = Zlec24_ListaPkt::Naglowki()[std::size_t(id)];
                               c.Tekst.replace(QLatin1Char('|'), QLatin1Char('\n'));
                               return;
                           }
                           c.Tlo = velmo::kolorRGB(255, 251, 240);
                           c.Kolor = velmo::kKolorCzarny;
                           // every row is painted, however many points the order has
                           if (w > punktow)
                               return;
                           const TPunktZlecenia24 &p = m_stan.Punkty[std::size_t(w - 1)];
                           c.Tekst = Zlec24_ListaPkt::TekstKomorki(p, id);
                           c.Tlo = Zlec24_ListaPkt::KolorWiersza(p);
                       });
    QTableView *t = Ekran->table();
    for (int k = 0; k < m_kolumny.LiczbaKolumn(); ++k)
        t->setColumnWidth(k, m_kolumny.Szerokosc(m_kolumny.KolumnaNaPozycji(k)));
}

void TOZlec24_ListaPkt::KolumnaPrzesunieta(int z, int na)
{
    if (m_przesuwanie)
        return;
    m_przesuwanie = true;
    // the model's columns follow the order, so the header's own move is undone and the grid is
    // set up again from the new order
    QHeaderView *h = Ekran->table()->horizontalHeader();
    {
        // Moving the section back would emit sectionMoved again. For a drag from 1 to 3 the header
        // goes back from 3 to 1 in silence, and PrzesunKolumne(1, 3) then makes the move in the
        // stored order.
        const QSignalBlocker cicho(h);
        h->moveSection(na, z);
    }
    // The order is saved only when it really changed.
    if (m_kolumny.PrzesunKolumne(z, na)) {
        ustawSiatke();
        m_kolumny.ZapiszKolejnosc();
    }
    m_przesuwanie = false;
}

void TOZlec24_ListaPkt::Dopasuj()
{
    QTableView *t = Ekran->table();
    Ekran->fitColumns(-1);
    int suma = 0;
    for (int k = 0; k < m_kolumny.LiczbaKolumn(); ++k) {
        m_kolumny.UstawSzerokosc(m_kolumny.KolumnaNaPozycji(k), t->columnWidth(k));
        suma += t->columnWidth(k);
    }
    const int ekran = screen() ? screen()->availableGeometry().width() : 1920;
    // The window takes the columns' width plus 50 only if at least 50 pixels of the screen stay
    // free. On a screen 1920 wide, a sum of 1800 gives 1850, but 1830 would need 1880, over the
    // limit of 1870, so the width stays as it was.
    if (suma + 50 < ekran - 50)
        resize(suma + 50, height());
}

void TOZlec24_ListaPkt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ustawSiatke();
    // Fitting on each showing can replace a width set before it, so a caller wanting its own width
    // sets it afterwards.
    Dopasuj();
}
