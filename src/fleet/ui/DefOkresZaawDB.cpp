/*
 * Edits named periods of the week: a list of coloured items, a grid onto which the current item is
 * painted, and the assignment of periods to vehicles. The window's Logika owns the data; a button
 * handler asks its question, calls one Logika method and then, in nearly every case, runs pokaz(),
 * which copies the state back into the controls. The grid and the list delegate hold references
 * into Logika and read it while painting, so they need repainting after a change, not refilling.
 * Questions go through a hook when one is set and through a real dialog otherwise.
 */
#include "fleet/ui/DefOkresZaawDB.h"

#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/DOZParams.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using velmo::kolorRGB;
using velmo::TColor;
using velmo::toQColor;

namespace {

// Pixels. The window makes the list's inside 182 wide, so a row of 180 fits while no vertical
// scroll bar is shown.
constexpr int kOkresyDB_SzerokoscListy = 180, kOkresyDB_WierszListy = 18;

// An item's row: its background, its name in its text colour, the current row framed inverted.
class TRysowaniePozycjiDB : public QStyledItemDelegate
{
public:
    // The list is the parent because setItemDelegate does not take ownership. The logic is held by
    // reference and must outlive all painting.
    TRysowaniePozycjiDB(TDefOkresZaawDBLogika &logika, QListWidget *lista)
        : QStyledItemDelegate(lista)
        , m_logika(logika)
        , m_lista(lista)
    {}

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        const int r = i.row();
        // Handlers change Pozycje first and the list follows in pokaz(), so a row may briefly have
        // no item behind it.
        if (r < 0 || r >= int(m_logika.Pozycje.size()))
            return;
        const TPozycjaOkresuDB &o = m_logika.Pozycje[std::size_t(r)];
        // The view uses one painter for its rows; without save and restore the XOR mode set below
        // would leak into the rows painted next.
        p->save();
        p->fillRect(opt.rect, toQColor(o.KolorTla));
        p->setPen(toQColor(o.KolorTekstu));
        p->drawText(opt.rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, o.Nazwa);
        if (m_lista->currentRow() == r) {
            // XOR with white inverts what lies below, so the frame shows up on nearly any item
            // colour: a background of (0, 128, 128) gets a frame of (255, 127, 127).
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p->setPen(Qt::white);
            // An outline reaches one pixel past its rectangle's width and height, hence -2 against
            // 1: in a row of 180 x 18 the frame covers x 1 to 178 and y 1 to 16, one pixel inside
            // each edge.
            p->drawRect(opt.rect.adjusted(1, 1, -2, -2));
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {kOkresyDB_SzerokoscListy, kOkresyDB_WierszListy};
    }

private:
    TDefOkresZaawDBLogika &m_logika;
    QListWidget *m_lista;
};

void okresyDB_gradient(QPainter &p, const QRect &r, TColor gora, TColor dol)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, toQColor(gora));
    g.setColorAt(1, toQColor(dol));
    p.fillRect(r, g);
}

} // namespace

// --- the week grid -------------------------------------------------------------------------------

TSiatkaOkresowDB::TSiatkaOkresowDB(TDefOkresZaawLogika &logika, QWidget *parent)
    : TSiatkaGodzinOkresow(logika, parent)
    , m_siatka(logika)
{
    // Within the constructor the virtual call resolves to this class's sizeHint(), so the size
    // follows the cells of this grid.
    setFixedSize(sizeHint());
}

QSize TSiatkaOkresowDB::sizeHint() const
{
    // The extra pixel holds the closing line on the right and at the bottom, since a cell's
    // outline falls on the first pixel of its neighbour.
    return {TDefOkresZaawLogika::kKolumny * kSzerokoscDB + 1,
            TDefOkresZaawLogika::kWiersze * kWysokoscDB + 1};
}

// Finds the cell under a point in widget coordinates, headings included: (60, 30) gives column 60
// / 26 = 2 and row 30 / 14 = 2. Points off the grid give (-1, -1).
QPoint TSiatkaOkresowDB::KomorkaDB(QPoint p)
{
    // Tested before dividing, because integer division rounds towards zero: x = -5 would give
    // column 0 and count as a hit.
    if (p.x() < 0 || p.y() < 0)
        return {-1, -1};
    const int k = p.x() / kSzerokoscDB, w = p.y() / kWysokoscDB;
    if (k >= TDefOkresZaawLogika::kKolumny || w >= TDefOkresZaawLogika::kWiersze)
        return {-1, -1};
    return {k, w};
}

// The reverse of KomorkaDB: cell (2, 2) gives the point (65, 35), which KomorkaDB maps back to (2,
// 2). The arguments are not range-checked.
QPoint TSiatkaOkresowDB::SrodekKomorkiDB(int kolumna, int wiersz)
{
    return {kolumna * kSzerokoscDB + kSzerokoscDB / 2, wiersz * kWysokoscDB + kWysokoscDB / 2};
}

void TSiatkaOkresowDB::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    for (int k = 0; k < TDefOkresZaawLogika::kKolumny; ++k)
        for (int w = 0; w < TDefOkresZaawLogika::kWiersze; ++w) {
            const QRect r(k * kSzerokoscDB, w * kWysokoscDB, kSzerokoscDB, kWysokoscDB);
            // Column 0 and row 0 are headings, and their corner stays white; the other cells take
            // their colour from the logic.
            if (k == 0 && w == 0)
                p.fillRect(r, Qt::white);
            else if (w == 0)
                okresyDB_gradient(p, r, kolorRGB(197, 213, 235), kolorRGB(240, 245, 252));
            else if (k == 0)
                okresyDB_gradient(p, r, kolorRGB(151, 206, 187), kolorRGB(244, 248, 251));
            else
                p.fillRect(r, toQColor(m_siatka.KolorKomorki(k, w)));
            p.setPen(isEnabled() ? QColor(160, 160, 160) : QColor(200, 200, 200));
            // Drawn after the fill, because this cell's fill has covered the lines its left and
            // upper neighbours drew on their shared edge.
            p.drawRect(r);
            const QString t = m_siatka.TekstKomorki(k, w);
            if (!t.isEmpty()) {
                p.setPen(isEnabled() ? Qt::black : Qt::gray);
                p.drawText(r, Qt::AlignCenter, t);
            }
        }
}

void TSiatkaOkresowDB::mouseMoveEvent(QMouseEvent *event)
{
    // The base handler is not called, so the cell comes from this class's cell size. Off the grid
    // the logic is still told, with (-1, -1).
    const QPoint c = KomorkaDB(event->position().toPoint());
    m_siatka.MyszRuch(c.x(), c.y());
}

void TSiatkaOkresowDB::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the base handler runs, since handling the release may end the painting and reset
    // the state.
    const bool malowal = m_siatka.Malowanie();
    TSiatkaGodzinOkresow::mouseReleaseEvent(event);
    update();
    // The callback runs last, when the base handler is done with the release, and only if a
    // painting was under way and the left button was let go.
    if (malowal && event->button() == Qt::LeftButton && PoMalowaniu)
        PoMalowaniu();
}

// --- the assignment list -------------------------------------------------------------------------

TODefOkresZaawListaPrzypisan::TODefOkresZaawListaPrzypisan(TListaPrzypisanOkresow lista,
                                                           QWidget *parent)
    : QDialog(parent)
    , Lista(std::move(lista))
{
    setObjectName(QStringLiteral("TODefOkresZaawListaPrzypisan"));
    setWindowTitle(QStringLiteral("Lista przypisań okresów pojazdom"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 8, 8);
    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Model = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    // At least one row is requested even for an empty list; the bounds check in the function then
    // leaves that row blank. The function captures this and reads Lista at each call, so edits
    // need only a refresh of the model.
    Model->Ustaw(2, std::max<int>(1, int(Lista.Wiersze.size())),
                 [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                     if (wiersz == 0) {
                         k.Tekst = kolumna == 0 ? QStringLiteral("Pojazd")
                                                : QStringLiteral("Okres");
                         return;
                     }
                     // Row 0 of the function is the heading, so row 1 shows Wiersze[0].
                     const std::size_t i = std::size_t(wiersz - 1);
                     if (i >= Lista.Wiersze.size())
                         return;
                     const TPrzypisanieOkresu &w = Lista.Wiersze[i];
                     k.Tekst = kolumna == 0 ? w.NazwaPojazdu : w.NazwaOkresu;
                     // Vehicles that have a period are tinted, the rest stay white.
                     k.Tlo = w.IdOkresu > 0 ? kolorRGB(255, 241, 220) : velmo::kKolorBialy;
                     k.Kolor = velmo::kKolorCzarny;
                 });
    Ekran->setModel(Model);
    Ekran->setHeaderGradient(kolorRGB(199, 0, 66), kolorRGB(242, 0, 71));
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(20);
    Ekran->applyLayout();
    t->setColumnWidth(0, 220);
    t->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(Ekran, 1);
    // The view's row does not count the heading, so it serves directly as an index into
    // Lista.Wiersze.
    connect(t, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row()); });
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 520);
}

// Returns an index into nazwy. The hook, when set, replaces the dialog completely.
std::optional<int> TODefOkresZaawListaPrzypisan::wybierz(const QStringList &nazwy)
{
    if (WybierzOkres)
        return WybierzOkres(nazwy);
    TOWyborZListy d(this);
    d.setWindowTitle(QStringLiteral("Wybierz"));
    d.ListBox1->addItems(nazwy);
    d.exec();
    // Wynik, not the result of exec(), tells whether the choice was confirmed.
    if (d.Wynik != 1)
        return std::nullopt;
    return d.ListBox1->currentRow();
}

void TODefOkresZaawListaPrzypisan::EkranDblClick(int wiersz)
{
    if (wiersz < 0 || wiersz >= int(Lista.Wiersze.size()))
        return;
    TPrzypisanieOkresu &w = Lista.Wiersze[std::size_t(wiersz)];
    QStringList nazwy;
    // Same order as Lista.Okresy, so that the chosen line can index that list below.
    for (const auto &o : Lista.Okresy)
        nazwy.append(o.second);
    const std::optional<int> wybor = wybierz(nazwy);
    if (!wybor) {
        // Cancelling the picker is also the way to remove a period: the question is asked only if
        // the vehicle has one. Id 0 then stands for no period.
        if (w.IdOkresu > 0 && Robocze::Potwierdz(QStringLiteral("Czy usunąć istniejący okres?"))) {
            w.IdOkresu = 0;
            w.NazwaOkresu.clear();
            w.Zmieniony = true;
        }
    } else if (*wybor >= 0 && *wybor < int(Lista.Okresy.size())) {
        const auto &o = Lista.Okresy[std::size_t(*wybor)];
        // Picking the period the vehicle already has must not mark the row as changed.
        if (o.first != w.IdOkresu) {
            w.IdOkresu = o.first;
            w.NazwaOkresu = o.second;
            w.Zmieniony = true;
        }
    }
    Model->Odswiez();
}

// --- the window ----------------------------------------------------------------------------------

TODefOkresZaawDB::TODefOkresZaawDB(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
{
    setObjectName(QStringLiteral("TODefOkresZaawDB"));
    setWindowTitle(QStringLiteral("Okresy zaawansowane"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);

    auto *nazwa = new QHBoxLayout;
    lNazwa = new QLabel(QStringLiteral("Nazwa:"), this);
    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    eNazwa->setMaxLength(TDefOkresZaawDBLogika::kDlugoscNazwy);
    eNazwa->setReadOnly(true);
    eNazwa->setPlaceholderText(QStringLiteral("wybierz okres..."));
    // The read-only name field acts as a button: eventFilter() turns a click on it into
    // SpeedButton1Click().
    eNazwa->installEventFilter(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    nazwa->addWidget(lNazwa);
    nazwa->addWidget(eNazwa, 1);
    nazwa->addWidget(SpeedButton1);
    lay->addLayout(nazwa);

    auto *srodek = new QHBoxLayout;
    srodek->setSpacing(12);
    auto *lewa = new QVBoxLayout;
    lOkresy = new QLabel(QStringLiteral("Okresy:"), this);
    eOkresy = new QListWidget(this);
    eOkresy->setObjectName(QStringLiteral("eOkresy"));
    eOkresy->setItemDelegate(new TRysowaniePozycjiDB(Logika, eOkresy));
    eOkresy->setFixedWidth(kOkresyDB_SzerokoscListy + 2 * eOkresy->frameWidth() + 2);
    eOkresy->setUniformItemSizes(true);
    lewa->addWidget(lOkresy);
    lewa->addWidget(eOkresy, 1);
    Button1 = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    Button2 = velmo::dialogButton(QStringLiteral("Usuń"), this);
    Button5 = velmo::dialogButton(QStringLiteral("Czyść"), this);
    lewa->addLayout(velmo::buttonRowLeft({Button1, Button2, Button5}));
    srodek->addLayout(lewa);
    dgT1 = new TSiatkaOkresowDB(Logika.Siatka, this);
    // The grid asks for the current item through this hook, which gives -1 when there is none.
    dgT1->BiezacyWiersz = [this] {
        return biezacaPozycja();
    };
    // The logic handles the finished painting first; pokaz() then picks up any change, including
    // whether bZast is enabled.
    dgT1->PoMalowaniu = [this] {
        Logika.PoMalowaniu();
        pokaz();
    };
    srodek->addWidget(dgT1, 0, Qt::AlignTop);
    lay->addLayout(srodek, 1);

    Button6 = velmo::dialogButton(QStringLiteral("Nowy"), this);
    Button4 = velmo::dialogButton(QStringLiteral("Zmień nazwę"), this);
    Button7 = velmo::dialogButton(QStringLiteral("Usuń"), this);
    bZast = velmo::dialogButton(QStringLiteral("Zastosuj"), this);
    lay->addLayout(velmo::buttonRowLeft({Button6, Button4, Button7, bZast}));
    Button8 = velmo::dialogButton(QStringLiteral("Przypisz pojazdom ten okres"), this);
    Button9 = velmo::dialogButton(QStringLiteral("Usuń pojazdom okres"), this);
    Button10 = velmo::dialogButton(QStringLiteral("Lista przypisań"), this);
    lay->addLayout(velmo::buttonRowLeft({Button8, Button9, Button10}));
    Button11 = velmo::dialogButton(QStringLiteral("Importuj okresy z serwera"), this);
    Button12 = velmo::dialogButton(QStringLiteral("Uaktualnij całość na serwerze"), this);
    Button3 = velmo::dialogButton(QStringLiteral("Zamknij"), this);
    auto *dol = velmo::buttonRowLeft({Button11, Button12});
    dol->addStretch(1);
    dol->addWidget(Button3);
    lay->addLayout(dol);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them, even a
    // deleting one. Turning this off for the whole set prevents it.
    for (QPushButton *b : {Button1, Button2, Button5, Button6, Button4, Button7, bZast, Button8,
                           Button9, Button10, Button11, Button12, Button3})
        b->setAutoDefault(false);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(bZast, &QPushButton::clicked, this, [this] { bZastClick(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(eOkresy, &QListWidget::itemDoubleClicked, this, [this] { eOkresyDblClick(); });
    // The delegate draws the frame of the current row itself, so the whole viewport is repainted
    // and the frame leaves the old row as well. qOverload picks the update() without arguments.
    connect(eOkresy, &QListWidget::currentRowChanged, eOkresy->viewport(),
            qOverload<>(&QWidget::update));

    // FormCreate: the window's own instance of the table
    Logika.Otworz();
    Robocze::UstawGradientyFormy(this);
    pokaz();
}

void TODefOkresZaawDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring the window from the window system must not run FormShow(), which would put the
    // logic back into its starting state in the middle of an edit.
    if (!event->spontaneous())
        FormShow();
}

bool TODefOkresZaawDB::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of whichever mouse button, and returning true keeps that release from
    // the line edit.
    if (watched == eNazwa && event->type() == QEvent::MouseButtonRelease) {
        SpeedButton1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TODefOkresZaawDB::FormShow()
{
    Logika.StanPoczatkowy();
    pokaz();
}

// Copies the logic's state into the controls. It is to run after each change of Logika that should
// be seen, since the controls keep no data of their own beyond the current row.
void TODefOkresZaawDB::pokaz()
{
    eNazwa->setText(Logika.Nazwa);
    const int n = int(Logika.Pozycje.size());
    // Taken before a possible clear(), which would lose the current row.
    const int biezacy = eOkresy->currentRow();
    {
        // Rebuilding would otherwise emit currentRowChanged for passing states; the repaint that
        // signal triggers is made once at the end instead.
        const QSignalBlocker b(eOkresy);
        // Items are recreated only when their number differs; otherwise new texts suffice, because
        // the delegate takes the colours from the logic.
        if (eOkresy->count() != n) {
            eOkresy->clear();
            for (int i = 0; i < n; ++i)
                eOkresy->addItem(QString());
        }
        for (int i = 0; i < n; ++i)
            eOkresy->item(i)->setText(Logika.Pozycje[std::size_t(i)].Nazwa);
        // Keeps the selection near its place: after removing the last of four items, row 3 becomes
        // 2. With no row current before, -1 becomes 0. An empty list is handled apart, since
        // std::clamp needs its lower bound not to exceed the upper.
        eOkresy->setCurrentRow(n == 0 ? -1 : std::clamp(biezacy, 0, n - 1));
    }
    const bool a = Logika.KontrolkiAktywne;
    // The buttons left out, such as Button6 and Button11, are not governed by this flag.
    for (QWidget *w : std::initializer_list<QWidget *>{dgT1, eOkresy, Button4, Button7, Button5,
                                                       Button1, Button2, Button8})
        w->setEnabled(a);
    bZast->setEnabled(Logika.ZastosujAktywny);
    eOkresy->viewport()->update();
    dgT1->update();
}

int TODefOkresZaawDB::biezacaPozycja() const
{
    const int r = eOkresy->currentRow();
    // The list can lag behind Pozycje until pokaz() has run, so the row is checked against the
    // logic as well.
    return r >= 0 && r < int(Logika.Pozycje.size()) ? r : -1;
}

std::optional<QString> TODefOkresZaawDB::tekst(const QString &caption, const QString &text)
{
    if (PodajTekst)
        return PodajTekst(caption, text);
    return TOWprowadzTekst::Zapytaj(this, caption, text, TDefOkresZaawDBLogika::kDlugoscNazwy);
}

// The arguments carry the starting values in and the answers out. The dialog path writes them only
// on confirmation, so after false from it the caller's values are unchanged.
bool TODefOkresZaawDB::parametry(QString &nazwa, TColor &tlo, TColor &tekstKolor)
{
    if (PytajParametry)
        return PytajParametry(nazwa, tlo, tekstKolor);
    TODOZParams d(this);
    d.Edit1->setText(nazwa);
    d.KolorTla = tlo;
    d.KolorTekstu = tekstKolor;
    d.exec();
    if (d.Wynik != 1)
        return false;
    nazwa = d.Edit1->text();
    tlo = d.KolorTla;
    tekstKolor = d.KolorTekstu;
    return true;
}

std::optional<std::vector<std::int32_t>>
TODefOkresZaawDB::pojazdy(const std::vector<std::int32_t> &wybrane)
{
    if (WybierzPojazdy)
        return WybierzPojazdy(wybrane);
    return velmo::wybierzPojazdyWspolne(wybrane);
}

void TODefOkresZaawDB::SpeedButton1Click()
{
    std::int32_t id = 0;
    if (WybierzOkres) {
        id = WybierzOkres(Logika.ListaOkresow());
    } else {
        TOWyborZBazyXMLPojedynczy d(this);
        d.WypelnijOkresami();
        id = d.ShowModal();
    }
    // Covers both paths: 0 or less means nothing was chosen, and the current period stays.
    if (id <= 0)
        return;
    Logika.WybierzOkres(id);
    pokaz();
}

void TODefOkresZaawDB::Button6Click()
{
    // Only an absent value counts as cancelled; an empty text that was returned is passed on to
    // the logic.
    const std::optional<QString> n = tekst(QStringLiteral("Podaj nazwę"), QString());
    if (!n)
        return;
    Logika.Nowy(*n);
    pokaz();
}

void TODefOkresZaawDB::Button4Click()
{
    // Without a current period there is nothing to rename, so the prompt does not appear.
    if (Logika.BiezaceId <= 0)
        return;
    const std::optional<QString> n = tekst(QStringLiteral("Podaj nazwę"), Logika.Nazwa);
    if (!n)
        return;
    Logika.ZmienNazwe(*n);
    pokaz();
}

void TODefOkresZaawDB::Button7Click()
{
    Logika.UsunOkres();
    pokaz();
}

void TODefOkresZaawDB::bZastClick()
{
    Logika.ZapiszOkres();
    pokaz();
}

void TODefOkresZaawDB::Button1Click()
{
    QString nazwa;
    // A new item is offered as white text on (0, 128, 128).
    TColor tlo = kolorRGB(0, 128, 128), tekstKolor = velmo::kKolorBialy;
    if (!parametry(nazwa, tlo, tekstKolor))
        return;
    Logika.Dodaj(nazwa, tlo, tekstKolor);
    pokaz();
}

void TODefOkresZaawDB::eOkresyDblClick()
{
    const int i = biezacaPozycja();
    if (i < 0)
        return;
    const TPozycjaOkresuDB &p = Logika.Pozycje[std::size_t(i)];
    // The dialog works on copies, so cancelling leaves the item as it was; Edytuj() is what
    // applies them.
    QString nazwa = p.Nazwa;
    TColor tlo = p.KolorTla, tekstKolor = p.KolorTekstu;
    if (!parametry(nazwa, tlo, tekstKolor))
        return;
    Logika.Edytuj(i, nazwa, tlo, tekstKolor);
    pokaz();
}

void TODefOkresZaawDB::Button2Click()
{
    // The index may be -1 when no row is current; it is passed on unchecked.
    Logika.UsunPozycje(biezacaPozycja());
    pokaz();
}

void TODefOkresZaawDB::Button5Click()
{
    Logika.Czysc();
    pokaz();
}

void TODefOkresZaawDB::Button8Click()
{
    // Vehicles can be assigned only to a period found in the table under the current id; otherwise
    // the picker is not opened.
    if (!Logika.Tabela.OkresWgId(Logika.BiezaceId))
        return;
    const std::vector<std::int32_t> przed = Logika.PojazdyOkresu();
    // a cancelled picker keeps the pre-selection
    const std::vector<std::int32_t> wybrane = pojazdy(przed).value_or(przed);
    Logika.PrzypiszPojazdy(wybrane);
    pokaz();
}

void TODefOkresZaawDB::Button9Click()
{
    // Nothing is preselected here, and a cancelled picker is turned into an empty list, so the
    // logic is then called with no vehicles.
    const std::vector<std::int32_t> wybrane = pojazdy({}).value_or(std::vector<std::int32_t>{});
    Logika.UsunPojazdomOkres(wybrane);
    pokaz();
}

void TODefOkresZaawDB::Button10Click()
{
    TListaPrzypisanOkresow lista = Logika.ListaPrzypisan();
    bool ok = false;
    if (PokazListePrzypisan) {
        ok = PokazListePrzypisan(lista);
    } else {
        TODefOkresZaawListaPrzypisan d(std::move(lista), this);
        ok = d.exec() == QDialog::Accepted;
        // The rows were moved into the dialog and are moved back, so that both paths leave the
        // edited list in lista. After a cancel it is not handed to the logic.
        lista = std::move(d.Lista);
    }
    if (ok)
        Logika.PrzyjmijListePrzypisan(lista);
    pokaz();
}

void TODefOkresZaawDB::Button11Click()
{
    Logika.Importuj();
    pokaz();
}

void TODefOkresZaawDB::Button12Click()
{
    Logika.UaktualnijCalosc();
}

void TODefOkresZaawDB::Button3Click()
{
    // unsent grid changes are dropped without asking
    accept();
}

namespace velmo {

void registerAdvancedPeriodsDBWindow()
{
    registerCommandWindow(QStringLiteral("TODefOkresZaawDB"), [](QWidget *owner) -> QWidget * {
        // the main window shows it modally and frees it when it closes
        return new TODefOkresZaawDB(owner);
    });
}

} // namespace velmo
