/*
 * Shows a dialog for editing named, coloured periods: a list of the periods on the left and a grid
 * of hours on the right. Both views read the period data straight from the dialog's Logika object
 * and keep no copy. The grid turns mouse events into calls on that object, asking the dialog
 * through a callback which period is selected. In the other direction, the Odswiez callback,
 * installed by the constructor, resynchronises the list and repaints both views. Closing goes
 * through Logika as well, so its OK or Anuluj runs before the dialog ends.
 */
#include "reporting/ui/vehicleoperation/DefOkresZaaw.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "platform/ui/Shots.h"
#include "shell/ui/DOZParams.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using velmo::TColor;
using velmo::toQColor;

TODefOkresZaaw *ODefOkresZaaw = nullptr;

namespace {

constexpr int kWierszListy = 18, kSzerokoscListy = 160;

// A period's row: its background and text colours, the name 2 pixels in, the current row framed
// one pixel inside its cell.
class TRysowanieOkresu : public QStyledItemDelegate
{
public:
    // The list owns the delegate through the parent passed to the base class. The logic is held
    // only by reference, so it has to be alive whenever the list paints.
    TRysowanieOkresu(TDefOkresZaawLogika &logika, QListWidget *lista)
        : QStyledItemDelegate(lista)
        , m_logika(logika)
        , m_lista(lista)
    {}

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        const int r = i.row();
        // The periods can change before pokazListe rebuilds the list, so a row without a period
        // paints nothing instead of indexing past the end.
        if (r < 0 || r >= int(m_logika.Okresy.size()))
            return;
        const TRekOkresZaaw &o = m_logika.Okresy[std::size_t(r)];
        p->save();
        p->fillRect(opt.rect, toQColor(o.Kolor));
        p->setPen(toQColor(o.KolorTekstu));
        p->drawText(opt.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, o.Nazwa);
        if (m_lista->currentRow() == r) {
            // XOR with white inverts what is already painted, so the frame follows the period's
            // colour: over (0, 128, 128) it comes out as (255, 127, 127).
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p->setPen(Qt::white);
            // drawRect puts its right and bottom lines one pixel beyond the given rectangle's last
            // pixel. For a 160 by 18 cell the rectangle is 157 by 15 at (1, 1), and the lines end
            // at x 158 and y 16, one pixel short of the cell's edge.
            p->drawRect(opt.rect.adjusted(1, 1, -2, -2));
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {kSzerokoscListy, kWierszListy};
    }

private:
    TDefOkresZaawLogika &m_logika;
    QListWidget *m_lista;
};

} // namespace

TSiatkaGodzinOkresow::TSiatkaGodzinOkresow(TDefOkresZaawLogika &logika, QWidget *parent)
    : QWidget(parent)
    , m_logika(logika)
{
    setObjectName(QStringLiteral("dgT1"));
    setFixedSize(sizeHint());
    // Without tracking, move events come only while a mouse button is held, so plain hovering does
    // not call MyszRuch.
    setMouseTracking(false);
}

QSize TSiatkaGodzinOkresow::sizeHint() const
{
    // The extra pixel leaves room for the right and bottom border of the last cells, which
    // drawRect draws just past their width and height.
    return {TDefOkresZaawLogika::kKolumny * kSzerokosc + 1,
            TDefOkresZaawLogika::kWiersze * kWysokosc + 1};
}

QPoint TSiatkaGodzinOkresow::Komorka(QPoint p)
{
    // Tested before the division because integer division rounds towards zero: x = -1 would
    // otherwise give column 0. The result is (-1, -1) for a point outside the cells, including the
    // extra border pixel at the right and bottom.
    if (p.x() < 0 || p.y() < 0)
        return {-1, -1};
    const int k = p.x() / kSzerokosc, w = p.y() / kWysokosc;
    if (k >= TDefOkresZaawLogika::kKolumny || w >= TDefOkresZaawLogika::kWiersze)
        return {-1, -1};
    return {k, w};
}

// The reverse of Komorka: for a cell inside the grid, the returned point maps back to the same
// column and row. The arguments are not range checked.
QPoint TSiatkaGodzinOkresow::SrodekKomorki(int kolumna, int wiersz)
{
    return {kolumna * kSzerokosc + kSzerokosc / 2, wiersz * kWysokosc + kWysokosc / 2};
}

void TSiatkaGodzinOkresow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont naglowek = font();
    naglowek.setPixelSize(10);
    p.setFont(naglowek);
    for (int k = 0; k < TDefOkresZaawLogika::kKolumny; ++k)
        for (int w = 0; w < TDefOkresZaawLogika::kWiersze; ++w) {
            const QRect r(k * kSzerokosc, w * kWysokosc, kSzerokosc, kWysokosc);
            // Neighbouring cells share a border line. This fill covers the line drawn by the
            // previous cell, and the drawRect below draws it again, so the fill has to come first.
            p.fillRect(r, toQColor(m_logika.KolorKomorki(k, w)));
            p.setPen(QColor(160, 160, 160));
            p.drawRect(r);
            const QString t = m_logika.TekstKomorki(k, w);
            if (!t.isEmpty()) {
                p.setPen(Qt::black);
                p.drawText(r, Qt::AlignCenter, t);
            }
        }
}

void TSiatkaGodzinOkresow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_logika.MyszWcisnieta(BiezacyWiersz ? BiezacyWiersz() : -1);
}

void TSiatkaGodzinOkresow::mouseMoveEvent(QMouseEvent *event)
{
    // The widget that took the press keeps receiving moves outside its bounds, and these are
    // passed on as (-1, -1).
    const QPoint c = Komorka(event->position().toPoint());
    m_logika.MyszRuch(c.x(), c.y());
}

void TSiatkaGodzinOkresow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_logika.MyszPuszczona();
}

TODefOkresZaaw::TODefOkresZaaw(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TODefOkresZaaw"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto *srodek = new QHBoxLayout;
    srodek->setSpacing(12);
    auto *lewa = new QVBoxLayout;
    lOkresy = new QLabel(this);
    lOkresy->setObjectName(QStringLiteral("lOkresy"));
    eOkresy = new QListWidget(this);
    eOkresy->setObjectName(QStringLiteral("eOkresy"));
    eOkresy->setItemDelegate(new TRysowanieOkresu(Logika, eOkresy));
    eOkresy->setFixedWidth(kSzerokoscListy + 2 * eOkresy->frameWidth() + 2);
    // Valid because the delegate's sizeHint is the same for every row. It would have to go if row
    // heights began to differ.
    eOkresy->setUniformItemSizes(true);
    lewa->addWidget(lOkresy);
    lewa->addWidget(eOkresy, 1);
    Button1 = velmo::dialogButton(QString(), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QString(), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button5 = velmo::dialogButton(QString(), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    lewa->addLayout(velmo::buttonRowLeft({Button1, Button2}));
    lewa->addLayout(velmo::buttonRowLeft({Button5}));
    srodek->addLayout(lewa);
    dgT1 = new TSiatkaGodzinOkresow(Logika, this);
    // Evaluated at each press, so the grid needs no notice when the selection changes.
    dgT1->BiezacyWiersz = [this] {
        return BiezacyOkres();
    };
    srodek->addWidget(dgT1, 0, Qt::AlignTop);
    lay->addLayout(srodek, 1);
    Button3 = velmo::dialogButton(QString(), this, true);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = velmo::dialogButton(QString(), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    lay->addLayout(velmo::buttonRow({Button3, Button4}));
    // a default button would take the Enter of the parameters dialog's return
    Button3->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(eOkresy, &QListWidget::itemDoubleClicked, this, [this] { eOkresyDblClick(); });
    // The current row's frame is drawn by the delegate, so a change of row repaints the whole
    // viewport, clearing the old frame and drawing the new one. qOverload<> picks the update()
    // without arguments, and the signal's row number is dropped.
    connect(eOkresy, &QListWidget::currentRowChanged, eOkresy->viewport(),
            qOverload<>(&QWidget::update));

    // FormCreate: the definitions from the file (a missing one beeps once, here), the texts
    Logika.Odswiez = [this] {
        pokazListe();
    };
    // The global pointers are taken only when empty, so a second dialog does not displace the
    // first. The destructor clears them only if they point to this dialog.
    if (!ODefOkresZaawLogika)
        ODefOkresZaawLogika = &Logika;
    if (!ODefOkresZaaw)
        ODefOkresZaaw = this;
    // Odswiez is already set at this point, so a refresh requested during the load reaches the
    // list and the grid.
    Logika.Wczytaj();
    UstawTeksty();
    Robocze::UstawGradientyFormy(this);
}

TODefOkresZaaw::~TODefOkresZaaw()
{
    if (ODefOkresZaaw == this)
        ODefOkresZaaw = nullptr;
    if (ODefOkresZaawLogika == &Logika)
        ODefOkresZaawLogika = nullptr;
}

void TODefOkresZaaw::UstawTeksty()
{
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("OkresyZaawansowaneDef.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Definicja okresów zaawansowanych"));
    lOkresy->setText(PomoceVL::SlownikTekstLub(s, "lOkresy", "Okresy:"));
    Button1->setText(PomoceVL::SlownikTekstLub(s, "bDodaj", "Dodaj"));
    Button2->setText(PomoceVL::SlownikTekstLub(s, "bUsun", "Usuń"));
    Button5->setText(PomoceVL::SlownikTekstLub(s, "bCzysc", "Czyść"));
    Button3->setText(PomoceVL::TekstGlobalnyLub("butOK", "OK"));
    Button4->setText(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"));
    // These texts are kept in members because the dialogs that use them are built only when
    // opened.
    m_podpisParametrow = PomoceVL::SlownikTekstLub(s, "ParamsCap", "Parametry okresu");
    m_etykieta1 = PomoceVL::SlownikTekstLub(s, "ParamsLab1", "Nazwa:");
    m_etykieta2 = PomoceVL::SlownikTekstLub(s, "ParamsLab2", "Kolory:");
    m_podpisWyboru = PomoceVL::SlownikTekstLub(s, "WybOkrCap", "Wybór wyświetlanych okresów");
}

void TODefOkresZaaw::pokazListe()
{
    // Read before clear(), which would lose the current row.
    const int biezacy = eOkresy->currentRow();
    const int n = int(Logika.Okresy.size());
    // Rows are rebuilt only when their number changes; otherwise just the names are replaced and
    // the selection stays untouched.
    if (eOkresy->count() != n) {
        // Silences currentRowChanged while the rows are being replaced; the viewport update below
        // does the repaint instead.
        const QSignalBlocker b(eOkresy);
        eOkresy->clear();
        for (int i = 0; i < n; ++i)
            eOkresy->addItem(QString());
        // Keeps the selection near its old place: with row 2 current and three periods cut to two,
        // clamp(2, 0, 1) selects row 1. No selection (-1) becomes row 0. The empty list is handled
        // apart because clamp needs a lower bound no greater than the upper one.
        eOkresy->setCurrentRow(n == 0 ? -1 : std::clamp(biezacy, 0, n - 1));
    }
    for (int i = 0; i < n; ++i)
        eOkresy->item(i)->setText(Logika.Okresy[std::size_t(i)].Nazwa);
    eOkresy->viewport()->update();
    dgT1->update();
}

int TODefOkresZaaw::BiezacyOkres() const
{
    const int r = eOkresy->currentRow();
    return r >= 0 && r < int(Logika.Okresy.size()) ? r : -1;
}

// The arguments carry the starting values in and the chosen ones out. When the built-in dialog is
// not confirmed they stay unchanged. PytajParametry, if set, replaces that dialog entirely.
bool TODefOkresZaaw::parametry(QString &nazwa, TColor &kolor, TColor &kolorTekstu)
{
    if (PytajParametry)
        return PytajParametry(nazwa, kolor, kolorTekstu);
    TODOZParams d(this);
    d.setWindowTitle(m_podpisParametrow);
    d.Label1->setText(m_etykieta1);
    d.Label2->setText(m_etykieta2);
    d.Edit1->setText(nazwa);
    d.KolorTla = kolor;
    d.KolorTekstu = kolorTekstu;
    d.exec();
    if (d.Wynik != 1)
        return false;
    nazwa = d.Edit1->text();
    kolor = d.KolorTla;
    kolorTekstu = d.KolorTekstu;
    return true;
}

void TODefOkresZaaw::Button1Click()
{
    QString nazwa;
    TColor kolor = velmo::kolorRGB(0, 128, 128), kolorTekstu = velmo::kKolorBialy;
    if (!parametry(nazwa, kolor, kolorTekstu) || nazwa.isEmpty())
        return;
    // The old count is also the index of an appended period: with three periods before, the new
    // one is row 3. The comparison leaves the selection alone when Dodaj adds nothing.
    const qsizetype przed = qsizetype(Logika.Okresy.size());
    Logika.Dodaj(nazwa, kolor, kolorTekstu);
    if (qsizetype(Logika.Okresy.size()) > przed)
        eOkresy->setCurrentRow(int(przed));
}

void TODefOkresZaaw::eOkresyDblClick()
{
    const int i = BiezacyOkres();
    if (i < 0)
        return;
    const TRekOkresZaaw &o = Logika.Okresy[std::size_t(i)];
    // The dialog works on copies, so the period keeps its values until Edytuj is called.
    QString nazwa = o.Nazwa;
    TColor kolor = o.Kolor, kolorTekstu = o.KolorTekstu;
    if (parametry(nazwa, kolor, kolorTekstu))
        Logika.Edytuj(i, nazwa, kolor, kolorTekstu);
}

void TODefOkresZaaw::Button2Click()
{
    Logika.Usun(BiezacyOkres());
}

void TODefOkresZaaw::Button5Click()
{
    Logika.Czysc();
}

void TODefOkresZaaw::Button3Click()
{
    // The dialog stays open when OK() returns false.
    if (Logika.OK())
        accept();
}

void TODefOkresZaaw::Button4Click()
{
    Logika.Anuluj();
    // The qualified call is required: a plain reject() would come back to this method through the
    // override and never end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they also run Anuluj.
void TODefOkresZaaw::reject()
{
    Button4Click();
}

void TODefOkresZaaw::WybierzWyswietlane()
{
    const QStringList nazwy = Logika.NazwyOkresow();
    QStringList zaznaczone;
    for (const QString &n : nazwy)
        if (Logika.OkresWyswietlany(n))
            zaznaczone.append(n);
    // The ticked names have been collected above, before this clears the set.
    Logika.Wyswietlane.clear();
    // No value means the choice was cancelled, while an empty list means it was confirmed with
    // nothing ticked. PrzyjmijWyswietlane receives the two cases apart through its first argument.
    std::optional<QStringList> wynik;
    if (PytajWyswietlane) {
        wynik = PytajWyswietlane(nazwy, zaznaczone);
    } else {
        TOOkrZaawWyborWysw d(this);
        d.setWindowTitle(m_podpisWyboru);
        for (const QString &n : nazwy) {
            auto *it = new QListWidgetItem(n, d.Ekran);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(zaznaczone.contains(n) ? Qt::Checked : Qt::Unchecked);
        }
        d.exec();
        if (d.Wynik == 1) {
            QStringList t;
            for (int i = 0; i < d.Ekran->count(); ++i)
                if (d.Ekran->item(i)->checkState() == Qt::Checked)
                    t.append(d.Ekran->item(i)->text());
            wynik = t;
        }
    }
    Logika.PrzyjmijWyswietlane(wynik.has_value(), wynik.value_or(QStringList()));
}

namespace velmo {

void registerAdvancedPeriodsShots()
{
    registerShot(QStringLiteral("TODefOkresZaaw"), [] {
        auto *d = new TODefOkresZaaw();
        TDefOkresZaawLogika &l = d->Logika;
        l.Okresy.clear();
        const struct
        {
            const char *nazwa;
            TColor kolor, tekst;
        } okresy[] = {{"Dni robocze", kolorRGB(120, 190, 120), kKolorBialy},
                      {"Zmiana nocna", kolorRGB(70, 90, 170), kKolorBialy},
                      {"Weekend", kolorRGB(240, 180, 60), 0}};
        for (const auto &o : okresy)
            l.Okresy.push_back({QString::fromUtf8(o.nazwa), o.kolor, o.tekst, {}});
        // working hours Monday to Friday, nights Monday to Thursday, Saturday and Sunday day
        for (int dzien = 0; dzien < 5; ++dzien)
            l.Okresy[0].Granice.insert(l.Okresy[0].Granice.end(),
                                       {dzien * 24 + 7, dzien * 24 + 15});
        // Bounds are hours counted from Monday midnight, stored as start and end pairs. A night
        // may run past its own day: Thursday's is 3 * 24 + 22 = 94 to 101, which ends at 5 on
        // Friday.
        for (int dzien = 0; dzien < 4; ++dzien)
            l.Okresy[1].Granice.insert(l.Okresy[1].Granice.end(),
                                       {dzien * 24 + 22, dzien * 24 + 29});
        l.Okresy[2].Granice = {5 * 24 + 8, 5 * 24 + 20, 6 * 24 + 8, 6 * 24 + 20};
        // The periods and bounds were written directly, without Dodaj, so the refresh is requested
        // explicitly.
        l.OdswiezGodziny();
        d->eOkresy->setCurrentRow(0);
        return d;
    });
}

} // namespace velmo
