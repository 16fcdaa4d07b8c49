/*
 * Shows a register of codes as a sortable grid and lets the user add, change and delete its
 * records through a dialog. The window holds the register, a list of pointers into its records in
 * display order and the column order; the grid asks the window for each cell by position and row,
 * and the delegate and header paint the answers. Add, change and delete run in one order: ask the
 * user, reload the register from its file, check, modify, save, rebuild the list. The list must be
 * rebuilt after every reload, because the reload destroys the records it pointed to.
 */
#include "fleet/ui/EwidencjaKodow.h"

#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "shell/ui/OGlowneVL.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

// Points at the one window the factory below keeps; it does not own it. The factory sets it and
// the window's destructor clears it.
TOEwidencjaKodow *OEwidencjaKodow = nullptr;

namespace velmo::kody {

namespace {

QColor kodyKolor(TColor c)
{
    // A TColor keeps red in the lowest byte and blue in the third: 0x4700F2 gives red 242, green
    // 0, blue 71.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Data cells from the function: the row's colour (85 % when selected), the text in the
// program's grid alignment.
class TKomorkiKodowDelegate : public QStyledItemDelegate
{
public:
    TKomorkiKodowDelegate(grid::TModelFunkcjiKomorek *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // Row 0 of the cell function is the header, so view row 0 asks for row 1. The view's
        // column number serves directly as the position, because the grid takes back every column
        // move and logical and visual order stay the same.
        const TKomorkaDruku k = m_model->Komorka(i.column(), i.row() + 1);
        TColor tlo = k.Tlo;
        // The base paint is not called, so the darker background is the one sign of selection.
        if (o.state & QStyle::State_Selected)
            tlo = Robocze::SkalujKolor(tlo, 85);
        p->save();
        p->fillRect(o.rect, kodyKolor(tlo));
        // The grid's own lines are switched off; the right and bottom edges of the cells drawn
        // here take their place.
        p->setPen(QColor(226, 221, 208));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
        QFont f = o.font;
        // The height is negated because setPixelSize accepts only values above zero.
        f.setPixelSize(-Robocze::WysokoscCzcionki(k.Rozmiar));
        p->setFont(f);
        p->setPen(kodyKolor(k.Kolor));
        // The text rectangle loses 3 pixels on the left and 3 on the right; the 6 taken off the
        // eliding width must stay equal to their sum, or a long text is cut without its dots or
        // shortened too early.
        p->drawText(o.rect.adjusted(3, 0, -3, 0),
                    int(grid::TModelFunkcjiKomorek::WyrownanieSiatki() | Qt::AlignVCenter),
                    QFontMetrics(f).elidedText(k.Tekst, Qt::ElideRight, o.rect.width() - 6));
        p->restore();
    }

private:
    grid::TModelFunkcjiKomorek *m_model;
};

} // namespace

void KomorkaNaglowka(const QString &tekst, TKomorkaDruku &k)
{
    k.Tekst = tekst;
    k.Rozmiar = kRozmiarCzcionki;
    k.Tlo = kTloNaglowka;
    k.Kolor = kKolorBialy;
}

void KomorkaWiersza(const QString &tekst, TKomorkaDruku &k)
{
    k.Tekst = tekst;
    k.Rozmiar = kRozmiarCzcionki;
    k.Tlo = kTloWiersza;
    k.Kolor = kKolorCzarny;
}

TNaglowekKodow::TNaglowekKodow(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumHeight(24);
}

void TNaglowekKodow::UstawPodkreslona(int sekcja)
{
    m_podkreslona = sekcja;
    // The underline exists only in paintSection, so changing the number shows nothing until the
    // header is repainted.
    viewport()->update();
}

// Draws the whole section itself without the base class, so style elements such as a sort arrow do
// not appear; the underline is what marks the first sort column.
void TNaglowekKodow::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    p->save();
    PomoceVL::RysujGradient(*p, rect, kGoraNaglowka, kTloNaglowka, PomoceVL::GradientOdGory);
    p->setPen(kodyKolor(Robocze::SkalujKolor(kGoraNaglowka, 80)));
    // A single line on the right edge, in the gradient's top colour at 80 %, separates
    // neighbouring headings.
    p->drawLine(rect.topRight(), rect.bottomRight());
    QFont f = font();
    f.setPixelSize(-Robocze::WysokoscCzcionki(kRozmiarCzcionki));
    glowny::PogrubCzcionkeSiatki(f);
    f.setUnderline(logicalIndex == m_podkreslona);
    p->setFont(f);
    p->setPen(Qt::white);
    const QString tekst
            = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    p->drawText(rect.adjusted(3, 1, -3, -1), Qt::AlignCenter, tekst);
    p->restore();
}

TSiatkaKodow::TSiatkaKodow(QWidget *parent)
    : QTableView(parent)
    , m_model(new grid::TModelFunkcjiKomorek(this))
    , m_naglowek(new TNaglowekKodow(this))
{
    setHorizontalHeader(m_naglowek);
    setModel(m_model);
    setItemDelegate(new TKomorkiKodowDelegate(m_model, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    // The last column must not stretch by itself: DopasujKolumny decides which column takes the
    // free room, and "Uwagi" may stand anywhere.
    m_naglowek->setStretchLastSection(false);
    connect(m_naglowek, &QHeaderView::sectionDoubleClicked, this,
            [this](int logical) { Q_EMIT naglowekDwuklik(m_naglowek->visualIndex(logical)); });
    connect(m_naglowek, &QHeaderView::sectionMoved, this, [this](int, int z, int na) {
        // the order is the window's: the view's move is taken back, the window shows it anew
        const QSignalBlocker b(m_naglowek);
        // Moving the section back would emit sectionMoved again and call this handler without end,
        // hence the blocker. A drag from 2 to 5 is undone by moving 5 to 2, then reported as (2,
        // 5); the listener changes its own order and the same sections show other contents.
        m_naglowek->moveSection(na, z);
        Q_EMIT kolumnaPrzesunieta(z, na);
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Q_EMIT wierszDwuklik(i.row() + 1, i.column()); });
}

int TSiatkaKodow::BiezacyWiersz() const
{
    // The 0 for no current cell falls outside the rows from 1, so callers catch it with their
    // ordinary range check.
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

// Measures through the model, so the model must already hold the new rows and columns when this is
// called. The column count and the texts come from there, the available width from the viewport.
std::vector<int> TSiatkaKodow::DopasujKolumny(int rozciagana)
{
    PomoceEV::Siatka s;
    s.kolumny = m_model->LiczbaKolumn();
    // One row more than the data, since the heading is measured as row 0 together with the cells.
    s.wiersze = m_model->LiczbaWierszy() + 1;
    s.szerokosc = viewport()->width();
    s.czcionka = font();
    s.czcionka.setPixelSize(-Robocze::WysokoscCzcionki(kRozmiarCzcionki));
    // A copy of the font goes through the same bolding as in paintSection, to learn whether
    // headings are to be measured as bold.
    QFont pogrubiona = font();
    glowny::PogrubCzcionkeSiatki(pogrubiona);
    s.tytulyPogrubione = pogrubiona.bold();
    const std::vector<int> w = PomoceEV::DopasujSzerokosciKolumn(
            s, rozciagana, [this](int kolumna, int wiersz, QString &tekst, int &rozmiar) {
                const TKomorkaDruku k = m_model->Komorka(kolumna, wiersz);
                tekst = k.Tekst;
                rozmiar = k.Rozmiar;
            });
    for (int c = 0; c < int(w.size()) && c < m_naglowek->count(); ++c)
        m_naglowek->resizeSection(c, w[std::size_t(c)]);
    std::vector<int> wynik;
    // The sizes are read back from the header instead of returning the computed ones, because the
    // header may hold a section to its own minimum or maximum size.
    for (int c = 0; c < m_naglowek->count(); ++c)
        wynik.push_back(m_naglowek->sectionSize(c));
    return wynik;
}

ColumnOrderSpec SpecyfikacjaKolejnosciEwidencji()
{
    ColumnOrderSpec s;
    s.file = QStringLiteral("ewidencjakodowkolejkol.cfg");
    s.idCount = TOEwidencjaKodow::kKolumny;
    s.places = TOEwidencjaKodow::kKolumny;
    // The default order is each kind at its own number, 0 to 8; there are as many places as kinds,
    // so all nine columns have room.
    for (int i = 0; i < TOEwidencjaKodow::kKolumny; ++i)
        s.defaultOrder.push_back(i);
    s.linesWritten = TOEwidencjaKodow::kKolumny;
    s.widths.assign(std::size_t(TOEwidencjaKodow::kKolumny), 100);
    return s;
}

} // namespace velmo::kody

// --- "Ewidencja" ---------------------------------------------------------------------------------

namespace {

QComboBox *kodyLista(QWidget *rodzic, const char *nazwa, int dlugosc)
{
    auto *c = new QComboBox(rodzic);
    c->setObjectName(QString::fromLatin1(nazwa));
    // The box must be editable before its line edit is used below: lineEdit() is null on a box
    // that is not. NoInsert keeps typed text out of the drop-down, which is filled from the
    // register alone.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(dlugosc);
    c->setMinimumWidth(300);
    return c;
}

QLineEdit *kodyPole(QWidget *rodzic, const char *nazwa, int dlugosc)
{
    auto *e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setMaxLength(dlugosc);
    return e;
}

// A value goes in before the first item that sorts after it, unless that item equals it.
void kodyWstawPosortowany(QComboBox *c, const QString &wartosc)
{
    if (velmo::BezKoncowychSpacji(wartosc).isEmpty())
        return;
    // With "Gdynia" and "Radom" in the list, "Lublin" stops at 1 and goes between them. The
    // comparison goes by character codes, so capitals come before small letters and "Łódź" after
    // "Zabrze". The stop finds duplicates only while the list is sorted, so it must be filled
    // through this function alone.
    int i = 0;
    while (i < c->count() && QString::compare(c->itemText(i), wartosc, Qt::CaseSensitive) < 0)
        ++i;
    if (i < c->count() && c->itemText(i) == wartosc)
        return;
    c->insertItem(i, wartosc);
}

void kodyUstawTekst(QComboBox *c, const QString &t)
{
    // Dropping the current item also empties the edit field, so the text has to be set afterwards.
    // The text need not be among the items.
    c->setCurrentIndex(-1);
    c->setEditText(t);
}

} // namespace

TOEwidencjaKodowEdit::TOEwidencjaKodowEdit(QWidget *parent)
    : QDialog(parent)
{
    using T = TOBXML_EwidencjaKodow;
    setObjectName(QStringLiteral("OEwidencjaKodowEdit"));
    setWindowTitle(QStringLiteral("Ewidencja"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 10);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    root->addLayout(form);
    eKod = kodyPole(this, "eKod", T::kKod);
    eMiasto = kodyLista(this, "eMiasto", T::kMiasto);
    eUlica = kodyLista(this, "eUlica", T::kUlica);
    eNr = kodyPole(this, "eNr", T::kNr);
    eNr->setMaximumWidth(90);
    eKlient = kodyLista(this, "eKlient", T::kKlient);
    eKat1 = kodyLista(this, "eKat1", T::kKategoria);
    eKat2 = kodyLista(this, "eKat2", T::kKategoria);
    eKat3 = kodyLista(this, "eKat3", T::kKategoria);
    eKat4 = kodyLista(this, "eKat4", T::kKategoria);
    eUwagi = kodyPole(this, "eUwagi", T::kUwagi);
    form->addRow(QStringLiteral("Kod:"), eKod);
    form->addRow(QStringLiteral("Miasto:"), eMiasto);
    form->addRow(QStringLiteral("Ulica:"), eUlica);
    form->addRow(QStringLiteral("Nr:"), eNr);
    form->addRow(QStringLiteral("Klient:"), eKlient);
    form->addRow(QStringLiteral("Kategoria1:"), eKat1);
    form->addRow(QStringLiteral("Kategoria2:"), eKat2);
    form->addRow(QStringLiteral("Kategoria3:"), eKat3);
    form->addRow(QStringLiteral("Kategoria4:"), eKat4);
    form->addRow(QStringLiteral("Uwagi:"), eUwagi);
    root->addSpacing(6);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    for (QPushButton *b : {bOK, bAnuluj}) {
        b->setMinimumWidth(88);
        przyciski->addWidget(b);
    }
    root->addLayout(przyciski);
    connect(bOK, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the modal loop, so that the caller reads the answer
        // right after exec(). Cancelling or closing the dialog leaves it false.
        m_wynik = true;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TOEwidencjaKodowEdit::showEvent(QShowEvent *event)
{
    // Each showing starts without an answer, so an earlier "OK" does not count for the next one. A
    // spontaneous event comes from the window system, for example on restoring a minimised window,
    // and must not reset anything.
    if (!event->spontaneous())
        m_wynik = false;
    QDialog::showEvent(event);
}

void TOEwidencjaKodowEdit::WypelnijListy(const TOBXML_EwidencjaKodow &tabela)
{
    for (QComboBox *c : {eMiasto, eUlica, eKlient, eKat1, eKat2, eKat3, eKat4})
        c->clear();
    for (const auto &r : tabela.Rekordy) {
        kodyWstawPosortowany(eMiasto, r->S_MI);
        kodyWstawPosortowany(eUlica, r->S_UL);
        kodyWstawPosortowany(eKlient, r->S_KL);
        kodyWstawPosortowany(eKat1, r->S_KT1);
        kodyWstawPosortowany(eKat2, r->S_KT2);
        kodyWstawPosortowany(eKat3, r->S_KT3);
        kodyWstawPosortowany(eKat4, r->S_KT4);
    }
    // A combo box makes the first item it receives current, so without this step a new code would
    // start with the first city, street and so on already filled in.
    for (QComboBox *c : {eMiasto, eUlica, eKlient, eKat1, eKat2, eKat3, eKat4})
        kodyUstawTekst(c, QString());
}

void TOEwidencjaKodowEdit::Ustaw(const TRekBXML_EwidencjaKodow &r)
{
    eKod->setText(r.NAZWA);
    kodyUstawTekst(eMiasto, r.S_MI);
    kodyUstawTekst(eUlica, r.S_UL);
    eNr->setText(r.S_ND);
    kodyUstawTekst(eKlient, r.S_KL);
    kodyUstawTekst(eKat1, r.S_KT1);
    kodyUstawTekst(eKat2, r.S_KT2);
    kodyUstawTekst(eKat3, r.S_KT3);
    kodyUstawTekst(eKat4, r.S_KT4);
    eUwagi->setText(r.S_UW);
}

// Fills the text fields only. XID, XMODDATA and DATA stay as they are in `r`; the caller is
// responsible for them.
void TOEwidencjaKodowEdit::Pobierz(TRekBXML_EwidencjaKodow &r) const
{
    r.NAZWA = eKod->text();
    r.S_MI = eMiasto->currentText();
    r.S_UL = eUlica->currentText();
    r.S_ND = eNr->text();
    r.S_KL = eKlient->currentText();
    r.S_KT1 = eKat1->currentText();
    r.S_KT2 = eKat2->currentText();
    r.S_KT3 = eKat3->currentText();
    r.S_KT4 = eKat4->currentText();
    r.S_UW = eUwagi->text();
    TOBXML_EwidencjaKodow::PrzytnijTeksty(r);
}

// --- "Ewidencja kodów" ---------------------------------------------------------------------------

TOEwidencjaKodow::TOEwidencjaKodow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_tabela(std::make_unique<TOBXML_EwidencjaKodow>())
    , m_kolejnosc(velmo::kody::SpecyfikacjaKolejnosciEwidencji())
{
    setObjectName(QStringLiteral("OEwidencjaKodow"));
    setWindowTitle(QStringLiteral("Ewidencja kodów"));
    // The window is still hidden, so Qt holds the resize event back until it is shown; resizeEvent
    // uses the grid and the buttons, which do not exist yet at this point.
    resize(1000, 560);
    // The register and the column order must be ready before OdswiezListe at the end, which sorts
    // and fits the columns by them.
    m_tabela->Wczytaj();
    m_kolejnosc.PrzygotujKolejnosc();
    m_kolejnosc.UstawDomyslneSzerokosci();

    m_siatka = new velmo::kody::TSiatkaKodow(this);
    m_siatka->setObjectName(QStringLiteral("Ekran"));
    connect(m_siatka, &velmo::kody::TSiatkaKodow::naglowekDwuklik, this,
            &TOEwidencjaKodow::NaglowekDblClick);
    connect(m_siatka, &velmo::kody::TSiatkaKodow::wierszDwuklik, this,
            [this](int wiersz, int) { Zmien(wiersz); });
    connect(m_siatka, &velmo::kody::TSiatkaKodow::kolumnaPrzesunieta, this,
            &TOEwidencjaKodow::PrzesunKolumne);
    m_dodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    m_dodaj->setObjectName(QStringLiteral("bDodaj"));
    m_usun = new QPushButton(QStringLiteral("Usuń"), this);
    m_usun->setObjectName(QStringLiteral("bUsun"));
    m_zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    m_zamknij->setObjectName(QStringLiteral("bZamknij"));
    for (QPushButton *b : {m_dodaj, m_usun, m_zamknij})
        b->resize(112, 28);
    connect(m_dodaj, &QPushButton::clicked, this, &TOEwidencjaKodow::bDodajClick);
    connect(m_usun, &QPushButton::clicked, this, &TOEwidencjaKodow::bUsunClick);
    connect(m_zamknij, &QPushButton::clicked, this, &QWidget::close);

    // The answer comes from Wynik() and not from exec(), so a replacement may fill in the dialog
    // and return true without showing it.
    PokazDialog = [](TOEwidencjaKodowEdit &d) {
        d.exec();
        return d.Wynik();
    };
    OdswiezListe();
}

TOEwidencjaKodow::~TOEwidencjaKodow()
{
    // The test keeps a window made outside the factory from clearing the pointer to the kept one.
    if (OEwidencjaKodow == this)
        OEwidencjaKodow = nullptr;
}

QString TOEwidencjaKodow::Naglowek(int rodzaj)
{
    static const char *const naglowki[kKolumny]
            = {"Kod",        "Miasto",     "Ulica",      "Klient", "Kategoria1",
               "Kategoria2", "Kategoria3", "Kategoria4", "Uwagi"};
    return rodzaj >= 0 && rodzaj < kKolumny ? QString::fromLatin1(naglowki[rodzaj]) : QString();
}

QString TOEwidencjaKodow::TekstKomorki(const TRekBXML_EwidencjaKodow &r, int rodzaj)
{
    switch (rodzaj) {
    case 0:
        return r.NAZWA;
    case 1:
        return r.S_MI;
    case 2:
        // Street and number share one column, which is why the dialog has ten fields and the grid
        // nine kinds. Sorting uses this text too, so "Polna 10" comes before "Polna 7"; with both
        // parts empty the cell is a single space.
        return r.S_UL + QLatin1Char(' ') + r.S_ND;
    case 3:
        return r.S_KL;
    case 4:
        return r.S_KT1;
    case 5:
        return r.S_KT2;
    case 6:
        return r.S_KT3;
    case 7:
        return r.S_KT4;
    case 8:
        return r.S_UW;
    default:
        return {};
    }
}

// The grid speaks in positions, the records in kinds; the column order translates between them, so
// a moved column brings along its heading as well as its texts.
void TOEwidencjaKodow::PodajTekst(int kolumna, int wiersz, TKomorkaDruku &k) const
{
    const int rodzaj = m_kolejnosc.KolumnaNaPozycji(kolumna);
    if (wiersz == 0) {
        velmo::kody::KomorkaNaglowka(Naglowek(rodzaj), k);
        return;
    }
    const std::size_t i = std::size_t(wiersz - 1);
    // With an empty register the grid still asks for row 1; index 0 is then past the end of the
    // list and the cell stays blank.
    velmo::kody::KomorkaWiersza(i < m_lista.size() ? TekstKomorki(*m_lista[i], rodzaj) : QString(),
                                k);
}

void TOEwidencjaKodow::odswiezSiatke()
{
    const int kolumny = std::min(kKolumny, m_kolejnosc.LiczbaKolumn());
    // an empty register keeps the header and one empty row
    m_siatka->Model()->Ustaw(kolumny, std::max<int>(1, int(m_lista.size())),
                             [this](int k, int w, TKomorkaDruku &c) { PodajTekst(k, w, c); });
    // The sort columns are positions, and so are the header's sections, so the number can be
    // passed on unchanged.
    m_siatka->Naglowek()->UstawPodkreslona(m_sort[0]);
}

// Starts again from the register's own order, then sorts, fills the grid and fits the widths. The
// fitting comes last because it reads the texts through the model. Nothing is loaded from the file
// here.
void TOEwidencjaKodow::OdswiezListe()
{
    m_lista.clear();
    for (const auto &r : m_tabela->Rekordy)
        m_lista.push_back(r.get());
    SortujListe();
    odswiezSiatke();
    const int uwagi = m_kolejnosc.PozycjaKolumny(kUwagi);
    const std::vector<int> w = m_siatka->DopasujKolumny(uwagi);
    m_kolejnosc.ZapiszSzerokosciKolumn(w);
}

void TOEwidencjaKodow::SortujListe()
{
    std::vector<int> rodzaje;
    // Positions are turned into kinds once, before sorting, so that the comparison does not look
    // them up for every pair.
    for (int s : m_sort)
        rodzaje.push_back(m_kolejnosc.KolumnaNaPozycji(s));
    std::stable_sort(m_lista.begin(), m_lista.end(),
                     [&](const TRekBXML_EwidencjaKodow *a, const TRekBXML_EwidencjaKodow *b) {
                         for (int rodzaj : rodzaje) {
                             const int c = QString::compare(TekstKomorki(*a, rodzaj),
                                                            TekstKomorki(*b, rodzaj),
                                                            Qt::CaseSensitive);
                             // The direction applies to all three sort columns together. Records
                             // equal in all of them compare as false in both directions, as the
                             // sort requires, and keep the order they had.
                             if (c != 0)
                                 return m_malejaco ? c > 0 : c < 0;
                         }
                         return false;
                     });
}

void TOEwidencjaKodow::NaglowekDblClick(int kolumna)
{
    if (kolumna == m_sort[0]) {
        m_malejaco = !m_malejaco;
    } else {
        // A new column becomes the first key, ascending, and the earlier ones move back: {0, 1, 2}
        // after a double click on 4 is {4, 0, 1}. A column already in the list may then occur
        // twice, as {1, 0, 1} after a click on 1; the repeated key adds nothing, since its values
        // are equal by the time it is reached.
        m_malejaco = false;
        m_sort[2] = m_sort[1];
        m_sort[1] = m_sort[0];
        m_sort[0] = kolumna;
    }
    SortujListe();
    odswiezSiatke();
}

void TOEwidencjaKodow::PrzesunKolumne(int z, int na)
{
    if (!m_kolejnosc.PrzesunKolumne(z, na))
        return;
    odswiezSiatke();
    QHeaderView *h = m_siatka->Naglowek();
    // Widths belong to kinds, not positions: the section at position c receives the width stored
    // for the kind that now stands there.
    for (int c = 0; c < h->count(); ++c)
        h->resizeSection(c, m_kolejnosc.Szerokosc(m_kolejnosc.KolumnaNaPozycji(c)));
    if (!m_kolejnosc.ZapiszKolejnosc())
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać kolejności kolumn: ")
                                       + m_kolejnosc.filePath(),
                               QStringLiteral("Uwaga"));
}

// Leaves the list empty, so every path after a call must reach OdswiezListe before the grid is
// used again. Positions and record pointers taken earlier are no longer valid.
void TOEwidencjaKodow::przeladuj()
{
    // the RFID report may have registered codes since: its codes are kept
    auto nowa = std::make_unique<TOBXML_EwidencjaKodow>();
    nowa->Wczytaj();
    // The list goes first because its pointers lead into the old register, which the next line
    // destroys.
    m_lista.clear();
    m_tabela = std::move(nowa);
}

// Finds a record again after a reload, when its position may have changed. Both the number and the
// code must match, so a record whose code was altered meanwhile counts as gone. The position holds
// until the next sort, insertion or deletion.
int TOEwidencjaKodow::pozycjaRekordu(std::int32_t xid, const QString &kod) const
{
    for (std::size_t i = 0; i < m_tabela->Rekordy.size(); ++i)
        if (m_tabela->Rekordy[i]->XID == xid && m_tabela->Rekordy[i]->NAZWA == kod)
            return int(i);
    return -1;
}

void TOEwidencjaKodow::bDodajClick()
{
    TOEwidencjaKodowEdit dialog(this);
    dialog.WypelnijListy(*m_tabela);
    if (!PokazDialog(dialog))
        return;
    TRekBXML_EwidencjaKodow nowy;
    dialog.Pobierz(nowy);
    // The reload waits until the dialog is closed, so that the check below runs against the codes
    // in the file now and not those from before the user began typing.
    przeladuj();
    if (const QString blad = velmo::BladKodu(*m_tabela, nowy.NAZWA); !blad.isEmpty()) {
        OdswiezListe();
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    auto r = m_tabela->NowyRekord();
    // The assignment below overwrites the whole new record, so the number and XMODDATA it was
    // created with are first carried over to the typed one.
    nowy.XID = r->XID;
    nowy.XMODDATA = r->XMODDATA;
    nowy.DATA = TOOgolnaBazaXML::CzasZmiany();
    *r = std::move(nowy);
    m_tabela->Dodaj(std::move(r));
    m_tabela->Sortuj();
    const bool zapisano = m_tabela->Zapisz();
    // Runs whether or not the save worked, since the reload emptied the list; the message comes
    // after it, over a filled grid.
    OdswiezListe();
    if (!zapisano)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać ewidencji kodów: ")
                                       + m_tabela->PlikBin(),
                               QStringLiteral("Uwaga"));
}

void TOEwidencjaKodow::Zmien(int wiersz)
{
    // Also stops a double click on the blank row of an empty register: row 1 is above the size 0.
    if (wiersz < 1 || wiersz > int(m_lista.size()))
        return;
    // A copy, not a reference: the reload destroys the record, yet its number and old code are
    // needed afterwards to find it again.
    const TRekBXML_EwidencjaKodow stary = *m_lista[std::size_t(wiersz - 1)];
    TOEwidencjaKodowEdit dialog(this);
    dialog.WypelnijListy(*m_tabela);
    dialog.Ustaw(stary);
    if (!PokazDialog(dialog))
        return;
    TRekBXML_EwidencjaKodow nowy;
    dialog.Pobierz(nowy);
    przeladuj();
    const int pozycja = pozycjaRekordu(stary.XID, stary.NAZWA);
    // The record's own position goes along with the check, as the register still holds it under
    // its old code.
    QString blad = pozycja < 0 ? QStringLiteral("Kod został w międzyczasie usunięty.")
                               : velmo::BladKodu(*m_tabela, nowy.NAZWA, pozycja);
    if (!blad.isEmpty()) {
        OdswiezListe();
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    // The texts are copied one by one so that the record keeps its number. The reference must not
    // be used after Sortuj, which may put another record at this position.
    TRekBXML_EwidencjaKodow &r = *m_tabela->Rekord(pozycja);
    r.NAZWA = nowy.NAZWA;
    r.S_MI = nowy.S_MI;
    r.S_UL = nowy.S_UL;
    r.S_ND = nowy.S_ND;
    r.S_KL = nowy.S_KL;
    r.S_KT1 = nowy.S_KT1;
    r.S_KT2 = nowy.S_KT2;
    r.S_KT3 = nowy.S_KT3;
    r.S_KT4 = nowy.S_KT4;
    r.S_UW = nowy.S_UW;
    m_tabela->Sortuj();
    const bool zapisano = m_tabela->Zapisz();
    OdswiezListe();
    if (!zapisano)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać ewidencji kodów: ")
                                       + m_tabela->PlikBin(),
                               QStringLiteral("Uwaga"));
}

void TOEwidencjaKodow::bUsunClick()
{
    const int wiersz = m_siatka->BiezacyWiersz();
    if (wiersz < 1 || wiersz > int(m_lista.size()))
        return;
    // Copied for the same reason as in Zmien: the pointer does not outlive the reload.
    const TRekBXML_EwidencjaKodow stary = *m_lista[std::size_t(wiersz - 1)];
    if (!Robocze::Potwierdz())
        return;
    przeladuj();
    const int pozycja = pozycjaRekordu(stary.XID, stary.NAZWA);
    // A record that has disappeared from the file meanwhile needs no deletion and no message; the
    // refreshed list simply no longer shows it.
    if (pozycja >= 0) {
        m_tabela->Usun(pozycja);
        if (!m_tabela->Zapisz())
            Robocze::KomunikatOkna(0, 0,
                                   QStringLiteral("Nie udało się zapisać ewidencji kodów: ")
                                           + m_tabela->PlikBin(),
                                   QStringLiteral("Uwaga"));
    }
    OdswiezListe();
}

void TOEwidencjaKodow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize s = size();
    // At 1000 by 560 the grid is 870 wide and ends at 875, the buttons start at 881 and, being 112
    // wide, end at 993. The lower limit of 100 keeps the grid's size from becoming negative in a
    // very small window.
    m_siatka->setGeometry(5, 5, std::max(100, s.width() - 130), std::max(100, s.height() - 10));
    const int x = s.width() - 126 + 7;
    m_dodaj->move(x, 5);
    m_usun->move(x, 41);
    m_zamknij->move(x, s.height() - 30 - m_zamknij->height());
    // "Uwagi" takes the room the grid has now
    m_kolejnosc.ZapiszSzerokosciKolumn(
            m_siatka->DopasujKolumny(m_kolejnosc.PozycjaKolumny(kUwagi)));
}

void TOEwidencjaKodow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window must not move it or register it a second time; hideEvent makes
    // the same distinction, so each registration is matched by one removal.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    OdswiezListe();
}

void TOEwidencjaKodow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerCodeRegisterWindow()
{
    registerCommandWindow(QStringLiteral("TOEwidencjaKodow"), [](QWidget *owner) -> QWidget * {
        // The owner counts only when the window is made; later calls return the existing one
        // whatever they pass. Once the window has been destroyed, for example together with its
        // owner, the pointer is null and the next call makes a new one.
        if (!OEwidencjaKodow)
            OEwidencjaKodow = new TOEwidencjaKodow(owner);
        return OEwidencjaKodow;
    });
}

} // namespace velmo
