/*
 * Edits a list of address entries that belongs to the caller. "Dodaj" opens the location chooser
 * and hands its logic to Logika.Dodaj, "Usuń" removes the selected range, and both end in odswiez,
 * which sets up the grid from Logika again. The second half registers shots of this window and of
 * the chooser with fixed sample entries.
 */
#include "reporting/ui/editors/EdObs_ListaAdr.h"

#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "maps/CacheGeo.h"
#include "platform/ui/Shots.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/editors/CacheGeoWyborAdresu.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using velmo::kolorRGB;

// Logika works on the caller's vector itself, so lista must outlive the window and changes are
// there at once; no button takes them back.
TOEdObs_ListaAdr::TOEdObs_ListaAdr(std::vector<Robocze::FiveTextRecord> &lista, QWidget *parent)
    : QDialog(parent)
    , Logika(lista)
{
    setObjectName(QStringLiteral("TOEdObs_ListaAdr"));
    setWindowTitle(QStringLiteral("Lista adresów obszaru"));
    resize(720, 360);
    QVBoxLayout *lay = velmo::dialogBody(this);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // "Usuń" removes from the top selected row to the bottom one: the selection stays one range,
    // so a Ctrl click cannot leave an unselected entry inside it
    t->setSelectionMode(QAbstractItemView::ContiguousSelection);
    t->horizontalHeader()->setSectionsMovable(false);
    t->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(Ekran, 1);
    Button3 = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = velmo::dialogButton(QStringLiteral("Usuń"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button1 = velmo::dialogButton(QStringLiteral("Zamknij"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *rz = velmo::buttonRowLeft({Button3, Button4});
    rz->addWidget(Button1);
    lay->addLayout(rz);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // The default showing is modal. A replacement has to leave the chooser's result in its Logika
    // before it returns, since Button3Click reads it straight afterwards.
    PokazWybor = [](TOCacheGeoWyborAdresu &wybor) {
        wybor.exec();
    };
    Robocze::UstawGradientyFormy(this);
    odswiez();
    Ekran->applyLayout();
}

TOEdObs_ListaAdr::~TOEdObs_ListaAdr()
{
    // The model's cell function reads Logika, a member that is destroyed before the child widgets
    // are. Detaching the model first keeps the grid from asking for cells in between.
    Ekran->setModel(nullptr);
}

void TOEdObs_ListaAdr::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TOEdObs_ListaAdr::FormShow()
{
    odswiez();
}

void TOEdObs_ListaAdr::odswiez()
{
    // LiczbaWierszy counts the heading row, which the model does not: 6 grid rows give 5 model
    // rows.
    ModelEkranu->Ustaw(TEdObs_ListaAdrLogika::LiczbaKolumn, Logika.LiczbaWierszy() - 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           k.Tekst = Logika.TekstKomorki(kolumna, wiersz);
                       });
    // One width for each column, 650 in all; the last column then stretches over what is left. The
    // widths are set at every refresh, so a width dragged by the user lasts until the next one.
    static const int szerokosci[TEdObs_ListaAdrLogika::LiczbaKolumn] = {90, 130, 130, 150, 150};
    for (int i = 0; i < TEdObs_ListaAdrLogika::LiczbaKolumn; ++i)
        Ekran->table()->setColumnWidth(i, szerokosci[i]);
}

std::pair<int, int> TOEdObs_ListaAdr::ZaznaczoneWiersze() const
{
    // The pair starts as an empty range, top above bottom, and dol below 0 marks that no row has
    // been taken yet. Selected model rows 3, 1 and 2 become grid rows 4, 2 and 3 and give {2, 4},
    // whatever order Qt lists them in.
    int gora = 0, dol = -1;
    const QModelIndexList wiersze = Ekran->table()->selectionModel()->selectedRows();
    for (const QModelIndex &i : wiersze) {
        const QModelIndex z = Ekran->proxy() ? Ekran->proxy()->mapToSource(i) : i;
        const int w = z.row() + 1; // model row 0 is grid row 1
        if (dol < 0 || w < gora)
            gora = w;
        dol = std::max(dol, w);
    }
    return {gora, dol};
}

void TOEdObs_ListaAdr::Button3Click()
{
    {
        // The inner block destroys the chooser before the grid is refreshed. Without a Magazyn of
        // its own the window lists the program's main address store.
        TOCacheGeoWyborAdresu wybor(Magazyn ? *Magazyn : cacheGeoGlowny(), this);
        if (PokazWybor)
            PokazWybor(wybor);
        // Called after a cancel too: whether there is anything to add is read from the chooser's
        // logic, not from the dialog's return code.
        Logika.Dodaj(wybor.Logika);
    }
    odswiez();
}

void TOEdObs_ListaAdr::Button4Click()
{
    const auto [gora, dol] = ZaznaczoneWiersze();
    // Without a selection the pair is {0, -1} and nothing is removed.
    if (dol >= gora && dol > 0)
        Logika.Usun(gora, dol);
    // The entries below move up into the removed rows, so a selection left standing could cover
    // entries the user never picked.
    Ekran->table()->clearSelection();
    odswiez();
}

namespace velmo {

void registerAddressAreaShots()
{
    // the shots' own addresses: the windows show them whether or not a package is installed
    static std::vector<Robocze::FiveTextRecord> lista;
    registerShot(QStringLiteral("TOEdObs_ListaAdr"), [] {
        // The window keeps a reference to this list, hence its static lifetime; clearing it lets
        // the shot be taken again without doubling the entries.
        lista.clear();
        auto *w = new TOEdObs_ListaAdr(lista);
        TEdObs_ListaAdrLogika &l = w->Logika;
        l.DodajWpis(QStringLiteral("Polska"), QStringLiteral("mazowieckie"),
                    QStringLiteral("piaseczyński"), QString(), QString());
        l.DodajWpis(QStringLiteral("Polska"), QStringLiteral("mazowieckie"),
                    QStringLiteral("pruszkowski"), QString(), QString());
        l.DodajWpis(QStringLiteral("Polska"), QStringLiteral("mazowieckie"),
                    QStringLiteral("warszawski zachodni"), QStringLiteral("Ożarów Mazowiecki"),
                    QString());
        l.DodajWpis(QStringLiteral("Polska"), QStringLiteral("małopolskie"), QString(), QString(),
                    QString());
        l.DodajWpis(QStringLiteral("Niemcy"), QString(), QString(), QString(), QString());
        w->FormShow();
        return w;
    });
    registerShot(QStringLiteral("TOCacheGeoWyborAdresu"), [] {
        auto *w = new TOCacheGeoWyborAdresu(cacheGeoGlowny());
        TCacheGeoWyborAdresuLogika &l = w->Logika;
        // The sample values are set after the constructor, which has already run FormCreate, and
        // PolaZmienione then pushes them into the boxes.
        l.ListaKrajow
                = {QStringLiteral("Czechy"), QStringLiteral("Niemcy"), QStringLiteral("Polska")};
        l.ListaWojewodztw = {QStringLiteral("małopolskie"), QStringLiteral("mazowieckie"),
                             QStringLiteral("łódzkie")};
        l.ListaPowiatow = {QStringLiteral("piaseczyński"), QStringLiteral("pruszkowski"),
                           QStringLiteral("warszawski zachodni")};
        l.ListaMiast = {QStringLiteral("Konstancin-Jeziorna"), QStringLiteral("Piaseczno"),
                        QStringLiteral("Pruszków")};
        l.Kraj = QStringLiteral("Polska");
        l.Wojewodztwo = QStringLiteral("mazowieckie");
        l.Powiat = QStringLiteral("piaseczyński");
        l.Miasto = QStringLiteral("Piaseczno");
        l.PolaZmienione();
        return w;
    });
}

} // namespace velmo
