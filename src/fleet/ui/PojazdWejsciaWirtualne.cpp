/*
 * Builds and runs the modal window that edits one vehicle's virtual inputs, together with its
 * helper dialogs for name and kind, a date, and archived names. The records live in Logika; the
 * widgets show them, and Logika reads the two check lists back through its Pola callback. Otworz
 * calls Pokaz, which loads the vehicle, fills the list and shows the selected record; each button
 * handler then changes Logika or the selected record and repaints what it affected. While code
 * fills the widgets, m_ustawianie is true, so their signals are not taken for the user's edits.
 * Edits enable bZastosuj through zmiana.
 */
#include "fleet/ui/PojazdWejsciaWirtualne.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/PasekPostepu.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "shell/Ikony.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TRekWWOkno = TRekBXML_WejscieWirtualne;
using velmo::toQColor;

// Draws a filled square with a black frame for the colour buttons; 34 by 20 is also the icon size
// set on those buttons, so it shows unscaled.
QIcon wwKwadratKoloru(const QColor &c)
{
    QPixmap p(34, 20);
    p.fill(c);
    QPainter g(&p);
    g.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so one is
    // subtracted to keep them inside the pixmap.
    g.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return QIcon(p);
}

// Packs the check marks into a word: row i gives bit i, so rows 0 and 2 checked give 1 + 4 = 5. At
// most 12 rows count, and a shorter or still empty list leaves the remaining bits at 0.
std::int32_t wwBity(const QListWidget *lista)
{
    std::int32_t bity = 0;
    for (int i = 0; i < 12 && i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            bity |= 1 << i;
    return bity;
}

// The reverse of wwBity: 5 checks rows 0 and 2 and unchecks the others. Changing a check state
// emits itemChanged, so a caller that is only showing a record must hold m_ustawianie.
void wwUstawBity(QListWidget *lista, std::int32_t bity)
{
    for (int i = 0; i < 12 && i < lista->count(); ++i)
        lista->item(i)->setCheckState((bity >> i) & 1 ? Qt::Checked : Qt::Unchecked);
}

// Makes a cell that can be selected but not edited. The colours go into the item's foreground and
// background roles, where WwDelegatWiersza reads them; the table that receives the item through
// setItem owns it.
QTableWidgetItem *wwKomorka(const QString &tekst, std::int32_t kolor, std::int32_t tlo)
{
    auto *it = new QTableWidgetItem(tekst);
    it->setForeground(toQColor(kolor));
    it->setBackground(toQColor(tlo));
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}

// The selected row keeps the record's own colours, framed, so the list still reads as it will in
// the tracking windows.
class WwDelegatWiersza : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the cell wholly from the item's roles, bypassing the style's highlight, which would
    // cover the record's colours. It relies on both brushes being set, as wwKomorka does.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view hands the same painter to one cell after another, so the pen set here must not
        // leak into the next cell.
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(QColor(0, 84, 153), 2));
            // The two-pixel pen straddles the rectangle's edge; pulling it in by one pixel keeps
            // the frame within this cell, so repainting a neighbour leaves no remains of it.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }
};

} // namespace

// --- TODodajWeWirt ---------------------------------------------------------------------------

TODodajWeWirt::TODodajWeWirt(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wprowadź dane wejścia wirtualnego"));
    auto *l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Nazwa:")), 0, 0);
    eNazwa = new QLineEdit;
    eNazwa->setMaxLength(TOBXML_WejsciaWirtualne::kNazwa);
    eNazwa->setMinimumWidth(260);
    l->addWidget(eNazwa, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Rodzaj:")), 1, 0);
    cbRodzaj = new QComboBox;
    // The order of the entries is the code itself: Rodzaj adds the index to kRodzaj1. Without the
    // global oglowny the entries read WeWirt1 to WeWirt3.
    for (int n = 1; n <= 3; ++n)
        cbRodzaj->addItem(oglowny ? oglowny->NazwaWejsciaWirtualnego(n)
                                  : QStringLiteral("WeWirt%1").arg(n));
    // A new input starts with the second kind, 65132, unless Ustaw is called before the dialog is
    // shown.
    cbRodzaj->setCurrentIndex(1);
    l->addWidget(cbRodzaj, 1, 1);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    bOK = new QPushButton(QStringLiteral("OK"));
    bOK->setDefault(true);
    auto *bAnuluj = new QPushButton(QStringLiteral("Anuluj"));
    przyciski->addWidget(bOK);
    przyciski->addWidget(bAnuluj);
    l->addLayout(przyciski, 2, 0, 1, 2);
    // The caller looks at OK and not at the result of exec, so this flag must be set here; Anuluj
    // and closing the window leave it false.
    connect(bOK, &QPushButton::clicked, this, [this] {
        OK = true;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TODodajWeWirt::Ustaw(const QString &nazwa, std::int32_t rodzaj)
{
    eNazwa->setText(nazwa.left(TOBXML_WejsciaWirtualne::kNazwa));
    // Maps the kind's code to the list index: 65132 gives 1, 65133 gives 2, and 65131 or an
    // unknown code gives 0.
    cbRodzaj->setCurrentIndex(rodzaj == 65132 ? 1 : rodzaj == 65133 ? 2 : 0);
}

QString TODodajWeWirt::Nazwa() const
{
    return eNazwa->text().left(TOBXML_WejsciaWirtualne::kNazwa);
}

std::int32_t TODodajWeWirt::Rodzaj() const
{
    // The index is -1 when nothing is selected, and the max turns that into the first kind. Index
    // 2 gives 65131 + 2 = 65133.
    return TOBXML_WejsciaWirtualne::kRodzaj1 + std::max(0, cbRodzaj->currentIndex());
}

// --- TOWprowadzDate ----------------------------------------------------------------------------

TOWprowadzDate::TOWprowadzDate(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wprowadź datę"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(14, 14, 14, 14);
    l->setSpacing(10);
    l->addWidget(new QLabel(QStringLiteral("Data:")));
    Data = new TWprowadzDate;
    l->addWidget(Data);
    l->addStretch();
    bDalej = new QPushButton(QStringLiteral("Dalej ->"));
    bDalej->setDefault(true);
    l->addWidget(bDalej);
    // This is the dialog's only button; the date is read from the Data field by the caller after
    // exec returns.
    connect(bDalej, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(260);
}

// --- TOWejsciaWirtualne_StarszeNazwy ---------------------------------------------------------

TOWejsciaWirtualne_StarszeNazwy::TOWejsciaWirtualne_StarszeNazwy(TRekBXML_WejscieWirtualne &rekord,
                                                                 QWidget *parent)
    : QDialog(parent)
    , m_rekord(rekord)
{
    setWindowTitle(QStringLiteral("Starsze opisy wejścia"));
    // These defaults are set before any button is connected, so a caller can replace them after
    // construction and before showing the dialog.
    potwierdz = [](const QString &q) { return Robocze::Potwierdz(q); };
    dzis = [] { return velmo::now(); };
    podajDate = [this](TDateTime preset) {
        TOWprowadzDate d(this);
        d.Data->UstawDate(preset);
        // The result of exec is not looked at: closing the dialog in any way takes what the field
        // holds. A negative date from the field falls back to the preset.
        d.exec();
        const TDateTime v = d.Data->PobierzDate();
        return v < 0 ? preset : v;
    };
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Obecny opis: ") + rekord.NAZWA));
    // One row for each of the record's four slots, so a row number can index Sloty directly.
    Ekran = new QTableWidget(4, 2);
    Ekran->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Opis")});
    Ekran->verticalHeader()->hide();
    Ekran->setColumnWidth(0, 96);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table does not take ownership of its delegate, so the delegate is made a child of the
    // table and is deleted with it.
    Ekran->setItemDelegate(new WwDelegatWiersza(Ekran));
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    Ekran->verticalHeader()->setDefaultSectionSize(24);
    Ekran->setFixedHeight(4 * 24 + Ekran->horizontalHeader()->sizeHint().height() + 4);
    Ekran->setMinimumWidth(380);
    l->addWidget(Ekran);
    auto *przyciski = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj obecny opis do archiwum"));
    bZamknij = new QPushButton(QStringLiteral("Zamknij"));
    przyciski->addWidget(bDodaj);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);
    l->addLayout(przyciski);
    connect(bDodaj, &QPushButton::clicked, this, &TOWejsciaWirtualne_StarszeNazwy::DodajClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(Ekran, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ZmienDate(row); });
    connect(Ekran, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // For a scrolling widget the signal's position is in viewport coordinates, which is what
        // rowAt expects and why the menu is placed through the viewport too. Below the last row
        // rowAt gives -1.
        const int row = Ekran->rowAt(p.y());
        if (row < 0)
            return;
        QMenu m(this);
        QAction *usun = m.addAction(QStringLiteral("Usuń"));
        // Dismissing the menu makes exec return null, which never equals the action, so nothing is
        // removed.
        if (m.exec(Ekran->viewport()->mapToGlobal(p)) == usun)
            UsunWiersz(row);
    });
    Odswiez();
}

void TOWejsciaWirtualne_StarszeNazwy::Odswiez()
{
    // Rebuilds all eight cells from the slots; setItem deletes the cell it replaces. I_A is the
    // slot's date as whole days and 0 marks an empty slot, drawn blank on white; S_A is the old
    // name, I_B its text colour and I_C its background.
    for (int n = 0; n < 4; ++n) {
        const TSlotNazwyWejscia &s = m_rekord.Sloty[size_t(n)];
        if (s.I_A == 0) {
            Ekran->setItem(n, 0, wwKomorka(QString(), 0, velmo::kKolorBialy));
            Ekran->setItem(n, 1, wwKomorka(QString(), 0, velmo::kKolorBialy));
            continue;
        }
        Ekran->setItem(n, 0, wwKomorka(QString::fromLatin1(Robocze::DataTekst(TDateTime(s.I_A))), 0,
                                       velmo::kKolorBialy));
        Ekran->setItem(n, 1, wwKomorka(s.S_A, s.I_B, s.I_C));
    }
}

void TOWejsciaWirtualne_StarszeNazwy::DodajClick()
{
    // The logic does the archiving and gets its question, its date chooser and today's date from
    // here, so it needs no window. Only a true result marks the dialog as changed and repaints it.
    const bool zmiana = TWejsciaWirtualneLogika::DodajDoArchiwum(
            m_rekord,
            [this] {
                return potwierdz(QStringLiteral(
                        "Nie ma już miejsca na kolejne wpisy. Dodanie kolejnego spowoduje usunięcie "
                        "najstarszego wpisu. Kontynuować?"));
            },
            podajDate, dzis());
    if (zmiana) {
        Zmieniono = true;
        Odswiez();
    }
}

void TOWejsciaWirtualne_StarszeNazwy::UsunWiersz(int wiersz)
{
    // The table shows four rows even when slots are empty, so the menu can be opened on a row with
    // nothing to remove. The range check comes first because the row indexes Sloty.
    if (wiersz < 0 || wiersz >= 4 || m_rekord.Sloty[size_t(wiersz)].I_A == 0)
        return;
    if (!potwierdz(QString()))
        return;
    TWejsciaWirtualneLogika::UsunSlot(m_rekord, wiersz);
    Zmieniono = true;
    Odswiez();
}

void TOWejsciaWirtualne_StarszeNazwy::ZmienDate(int wiersz)
{
    if (wiersz < 0 || wiersz >= 4 || m_rekord.Sloty[size_t(wiersz)].I_A == 0)
        return;
    // The slot's present date is offered as the preset. Zmieniono is set only if ZmienDateSlotu
    // reports a change, so the main window is not marked as edited for nothing.
    const TDateTime d = podajDate(TDateTime(m_rekord.Sloty[size_t(wiersz)].I_A));
    if (TWejsciaWirtualneLogika::ZmienDateSlotu(m_rekord, wiersz, d)) {
        Zmieniono = true;
        Odswiez();
    }
}

// --- TOPojazdWejsciaWirtualne ----------------------------------------------------------------

TOPojazdWejsciaWirtualne::TOPojazdWejsciaWirtualne(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
{
    setWindowTitle(QStringLiteral("Wejścia wirtualne"));
    // Lets Logika fetch the marks of both check lists when it needs them, without knowing the
    // widgets.
    Logika.Pola = [this] { return pola(); };
    // Logika works with SNs while the chooser works with database ids, so the marks are translated
    // on the way in and the choice on the way out; a vehicle whose lookup gives 0 is dropped. No
    // database layer or a cancelled choice gives nullopt, which differs from an empty choice.
    Logika.WybierzPojazdy = [](const std::vector<std::int32_t> &oznaczone)
            -> std::optional<std::vector<std::int32_t>> {
        if (!OWarstwaBaz)
            return std::nullopt;
        std::vector<std::int32_t> idy;
        for (const std::int32_t sn : oznaczone)
            if (const std::int32_t id = OWarstwaBaz->IdPojazdu(sn))
                idy.push_back(id);
        const auto wybor = velmo::wybierzPojazdyWspolne(idy);
        // Done before the check for cancelling, so the shared chooser's marks are cleared on both
        // paths.
        if (OWyborPojazdow2)
            OWyborPojazdow2->WyczyscWybor(); // the marks cleared afterwards
        if (!wybor)
            return std::nullopt;
        std::vector<std::int32_t> sns;
        for (const std::int32_t id : *wybor)
            if (const std::int32_t sn = OWarstwaBaz->SNPojazdu(id))
                sns.push_back(sn);
        return sns;
    };
    // Step 0 opens the bar, later steps move it and reaching porcje hides it: for 3 portions, 0
    // shows, 1 and 2 advance, 3 advances and hides. With 0 portions the first call shows and hides
    // it at once, and the max keeps the bar's range at 1 or more.
    Logika.Postep = [](int zrobione, int porcje) {
        if (!OPasekPostepu)
            return;
        if (zrobione == 0)
            OPasekPostepu->Pokaz(QStringLiteral("Trwa synchronizacja..."), std::max(1, porcje));
        else
            OPasekPostepu->Krok(zrobione);
        if (zrobione >= porcje)
            OPasekPostepu->Ukryj();
    };
    podajDane = [this](const QString &nazwa, std::int32_t rodzaj)
            -> std::optional<std::pair<QString, std::int32_t>> {
        TODodajWeWirt d(this);
        // A null name means a new input: Ustaw is skipped and the dialog keeps its own starting
        // values.
        if (!nazwa.isNull())
            d.Ustaw(nazwa, rodzaj);
        d.exec();
        if (!d.OK)
            return std::nullopt;
        return std::make_pair(d.Nazwa(), d.Rodzaj());
    };
    wybierzIkone = [this] { return wybierzIkoneZListy(this, ListaIkonWejsc); };
    potwierdz = [](const QString &q) { return Robocze::Potwierdz(q); };
    pokazArchiwum = [](TOWejsciaWirtualne_StarszeNazwy &d) { d.exec(); };

    auto *glowny = new QHBoxLayout(this);

    // the vehicle's inputs
    auto *lewa = new QVBoxLayout;
    Ekran = new QTableWidget(0, 2);
    Ekran->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Rodzaj")});
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(22);
    Ekran->setColumnWidth(0, 190);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setItemDelegate(new WwDelegatWiersza(Ekran));
    Ekran->setMinimumWidth(320);
    lewa->addWidget(Ekran, 1);
    auto *przyciskiListy = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj"));
    bUsun = new QPushButton(QStringLiteral("Usuń"));
    bPrzypisz = new QPushButton(QStringLiteral("Przypisz innym"));
    przyciskiListy->addWidget(bDodaj);
    przyciskiListy->addWidget(bUsun);
    przyciskiListy->addStretch();
    przyciskiListy->addWidget(bPrzypisz);
    lewa->addLayout(przyciskiListy);

    auto *rodzaje = new QGroupBox(QStringLiteral("Nazwy rodzajów"));
    auto *lr = new QGridLayout(rodzaje);
    for (int k = 0; k < 3; ++k) {
        lr->addWidget(new QLabel(QStringLiteral("Rodzaj%1:").arg(k + 1)), k, 0);
        eOpisWe[size_t(k)] = new QLineEdit;
        eOpisWe[size_t(k)]->setMaxLength(TOBXML_WejsciaWirtualne::kNazwa);
        lr->addWidget(eOpisWe[size_t(k)], k, 1);
        // textEdited fires for typing but not for setText, so filling these fields in Pokaz and
        // ImportujClick does not count as an edit.
        connect(eOpisWe[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString &t) {
            Logika.NazwyRodzajow[size_t(k)] = t;
            zmiana();
        });
    }
    lewa->addWidget(rodzaje);
    glowny->addLayout(lewa, 1);

    // the selected input
    auto *prawa = new QVBoxLayout;
    auto *wyglad = new QGroupBox(QStringLiteral("Wygląd"));
    auto *lw = new QGridLayout(wyglad);
    lw->addWidget(new QLabel(QStringLiteral("Kolor napisu:")), 0, 0);
    ImNap = new QToolButton;
    ImNap->setIconSize({34, 20});
    lw->addWidget(ImNap, 0, 1);
    lw->addWidget(new QLabel(QStringLiteral("Kolor tła:")), 1, 0);
    ImTLo = new QToolButton;
    ImTLo->setIconSize({34, 20});
    lw->addWidget(ImTLo, 1, 1);
    lw->addWidget(new QLabel(QStringLiteral("Ikona:")), 0, 2);
    ImIkona = new QLabel;
    ImIkona->setFixedSize(40, 40);
    ImIkona->setFrameShape(QFrame::StyledPanel);
    ImIkona->setToolTip(QStringLiteral("Dwuklik: wybór ikony"));
    // A QLabel has no double-click signal, so this window watches the label's events in
    // eventFilter.
    ImIkona->installEventFilter(this);
    lw->addWidget(ImIkona, 0, 3, 2, 1);
    bStarsze = new QPushButton(QStringLiteral("Starsze opisy"));
    lw->addWidget(bStarsze, 2, 0, 1, 4);
    prawa->addWidget(wyglad);

    auto *listy = new QHBoxLayout;
    auto *kolumnaWejsc = new QVBoxLayout;
    kolumnaWejsc->addWidget(new QLabel(QStringLiteral("Kombinacja wejść:")));
    cbWejscia = new QListWidget;
    cbWejscia->setMinimumWidth(200);
    kolumnaWejsc->addWidget(cbWejscia);
    auto *kolumnaMaski = new QVBoxLayout;
    kolumnaMaski->addWidget(new QLabel(QStringLiteral("Maska:")));
    cbMaska = new QListWidget;
    cbMaska->setFixedWidth(70);
    // The mask's rows are fixed, so they are made once here; the rows of cbWejscia carry the
    // vehicle's input names and are made in Pokaz.
    for (int n = 1; n <= 12; ++n) {
        auto *it = new QListWidgetItem(QString::number(n), cbMaska);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unchecked state has to
        // be set explicitly.
        it->setCheckState(Qt::Unchecked);
    }
    kolumnaMaski->addWidget(cbMaska);
    listy->addLayout(kolumnaWejsc);
    listy->addLayout(kolumnaMaski);
    prawa->addLayout(listy, 1);
    glowny->addLayout(prawa);

    auto *boczne = new QVBoxLayout;
    bZastosuj = new QPushButton(QStringLiteral("Zastosuj"));
    bEksport = new QPushButton(QStringLiteral("Eksportuj na serwer"));
    bImport = new QPushButton(QStringLiteral("Importuj z serwera"));
    bZamknij = new QPushButton(QStringLiteral("Zamknij"));
    boczne->addWidget(bZastosuj);
    boczne->addSpacing(12);
    boczne->addWidget(bEksport);
    boczne->addWidget(bImport);
    boczne->addStretch();
    boczne->addWidget(bZamknij);
    glowny->addLayout(boczne);

    // The signal also comes when only the column changes, and when OdswiezEkran sets the current
    // cell; neither is a choice of another record.
    connect(Ekran, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev, int) {
        if (!m_ustawianie && row != prev)
            WybierzWiersz(row);
    });
    connect(Ekran, &QTableWidget::cellDoubleClicked, this, [this] { EdytujClick(); });
    connect(bDodaj, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::DodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::UsunClick);
    connect(bZastosuj, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::ZastosujClick);
    connect(bPrzypisz, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::PrzypiszInnymClick);
    connect(bEksport, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::EksportujClick);
    connect(bImport, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::ImportujClick);
    connect(bStarsze, &QPushButton::clicked, this, &TOPojazdWejsciaWirtualne::StarszeClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(ImNap, &QToolButton::clicked, this, [this] { KolorClick(false); });
    connect(ImTLo, &QToolButton::clicked, this, [this] { KolorClick(true); });
    // Ticking a box only enables bZastosuj; the record is not written here. The marks stay in the
    // lists until Logika reads them through pola.
    for (QListWidget *l : {cbWejscia, cbMaska})
        connect(l, &QListWidget::itemChanged, this, [this] {
            if (!m_ustawianie)
                zmiana();
        });
    resize(820, 470);
}

std::pair<std::int32_t, std::int32_t> TOPojazdWejsciaWirtualne::pola() const
{
    // The first value is the input combination, the second the mask, the same pairing as I_LI and
    // I_MA in PokazRekord.
    return {wwBity(cbWejscia), wwBity(cbMaska)};
}

void TOPojazdWejsciaWirtualne::zmiana()
{
    bZastosuj->setEnabled(true);
}

void TOPojazdWejsciaWirtualne::Otworz(QWidget *parent, std::int32_t sn)
{
    TOPojazdWejsciaWirtualne w(parent);
    w.Pokaz(sn);
    w.exec();
}

void TOPojazdWejsciaWirtualne::Pokaz(std::int32_t sn)
{
    // Held while the rows are made, since the lists' itemChanged would otherwise call zmiana.
    m_ustawianie = true;
    Logika.Wczytaj(sn);
    for (int k = 0; k < 3; ++k)
        eOpisWe[size_t(k)]->setText(Logika.NazwyRodzajow[size_t(k)]);
    // The default names serve when the cache or the database layer is absent; the cache is keyed
    // by vehicle id, so the SN needs translating first.
    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    if (OCacheDanychB && OWarstwaBaz)
        opisy = OCacheDanychB->OpisyWejscPojazdu(OWarstwaBaz->IdPojazdu(sn));
    cbWejscia->clear();
    for (int n = 1; n <= 12; ++n) {
        auto *it = new QListWidgetItem(QStringLiteral("We %1  (%2)").arg(n).arg(opisy[size_t(n - 1)].Nazwa),
                                       cbWejscia);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // The flag is a plain bool that OdswiezEkran and PokazRekord each set and clear themselves.
    // Neither may be called from inside a block that still needs it, because it is false when they
    // return.
    m_ustawianie = false;
    OdswiezEkran();
    // Must follow the filling of cbWejscia: it ticks rows by number, and rows that do not exist
    // yet would be skipped.
    PokazRekord();
    bZastosuj->setEnabled(false);
}

void TOPojazdWejsciaWirtualne::OdswiezEkran()
{
    m_ustawianie = true;
    // Row i stands for Logika.Lista[i], and WybierzWiersz passes the row on as that index, so the
    // table must keep the list's order.
    Ekran->setRowCount(int(Logika.Lista.size()));
    for (int i = 0; i < int(Logika.Lista.size()); ++i) {
        const TRekWWOkno &r = *Logika.Lista[size_t(i)];
        Ekran->setItem(i, 0, wwKomorka(r.NAZWA, r.I_KN, r.I_KT));
        // the kind's name as this window knows it (the global state's once applied)
        const int k = r.I_RD - TOBXML_WejsciaWirtualne::kRodzaj1;
        // The kind's code becomes an index: 65132 - 65131 = 1 picks the second name. A code
        // outside the three kinds leaves the cell blank.
        const QString rodzaj = k >= 0 && k < 3 ? Logika.NazwyRodzajow[size_t(k)] : QString();
        Ekran->setItem(i, 1, wwKomorka(rodzaj, r.I_KN, r.I_KT));
    }
    // Restores the selection from Logika, which holds the chosen record; the guard keeps
    // setCurrentCell from selecting it again through WybierzWiersz.
    const int w = Logika.WierszWybranego();
    if (w >= 0)
        Ekran->setCurrentCell(w, 0);
    else
        Ekran->clearSelection();
    m_ustawianie = false;
}

void TOPojazdWejsciaWirtualne::PokazRekord()
{
    m_ustawianie = true;
    // Null when no record is selected; the right-hand side then shows default colours, no ticks
    // and icon 0, and the buttons that need a record are disabled.
    const TRekWWOkno *r = Logika.Wybrany;
    ImNap->setIcon(wwKwadratKoloru(r ? toQColor(r->I_KN) : QColor(Qt::black)));
    ImTLo->setIcon(wwKwadratKoloru(r ? toQColor(r->I_KT) : QColor(241, 242, 195)));
    wwUstawBity(cbWejscia, r ? r->I_LI : 0);
    wwUstawBity(cbMaska, r ? r->I_MA : 0);
    QPixmap ikona(ImIkona->size());
    ikona.fill(Qt::white);
    if (ListaIkonWejsc) {
        QPainter p(&ikona);
        p.drawImage(2, 2, ListaIkonWejsc->Ikona(r ? r->I_IK : 0));
    }
    ImIkona->setPixmap(ikona);
    // The number of archived names is part of the caption, so this method has to run again after
    // the archive changes.
    bStarsze->setText(r ? QStringLiteral("Starsze opisy [%1]").arg(TWejsciaWirtualneLogika::LiczbaSlotow(*r))
                        : QStringLiteral("Starsze opisy"));
    for (QWidget *w : std::initializer_list<QWidget *>{bUsun, bStarsze, ImNap, ImTLo})
        w->setEnabled(r != nullptr);
    m_ustawianie = false;
}

void TOPojazdWejsciaWirtualne::WybierzWiersz(int wiersz)
{
    // Logika changes its selection while the check lists still hold the previous record's marks,
    // which it can read through Pola. PokazRekord then overwrites them, so the two calls must not
    // be swapped.
    Logika.Wybierz(wiersz);
    PokazRekord();
}

void TOPojazdWejsciaWirtualne::DodajClick()
{
    // Goes before the dialog and the change of selection, because PokazRekord below refills the
    // check lists from whichever record is selected then.
    Logika.ZapiszPola();
    const auto dane = podajDane(QString(), 0);
    if (!dane)
        return;
    zmiana();
    Logika.Dodaj(dane->first, dane->second);
    OdswiezEkran();
    PokazRekord();
}

void TOPojazdWejsciaWirtualne::EdytujClick()
{
    TRekWWOkno *r = Logika.Wybrany;
    if (!r)
        return;
    const auto dane = podajDane(r->NAZWA, r->I_RD);
    if (!dane)
        return;
    // The name and the kind appear only in the list, so repainting the list is enough and the
    // ticks on the right are left alone.
    r->NAZWA = dane->first;
    r->I_RD = dane->second;
    OdswiezEkran();
    zmiana();
}

void TOPojazdWejsciaWirtualne::UsunClick()
{
    // With nothing selected the question is not asked at all, since the first test ends the
    // condition.
    if (!Logika.Wybrany || !potwierdz(QString()))
        return;
    zmiana();
    Logika.Usun();
    OdswiezEkran();
    PokazRekord();
}

void TOPojazdWejsciaWirtualne::ZastosujClick()
{
    bZastosuj->setEnabled(false);
    if (!Logika.Zastosuj())
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać wejść wirtualnych"),
                           QStringLiteral("Uwaga"));
    // Typing a kind's name does not repaint the list, so its kind column can still show the former
    // names until this call.
    OdswiezEkran();
}

void TOPojazdWejsciaWirtualne::PrzypiszInnymClick()
{
    Logika.ZapiszPola();
    // The empty list means no vehicle is marked when the chooser opens. An unset callback is
    // treated like a cancelled choice.
    const auto wybor = Logika.WybierzPojazdy ? Logika.WybierzPojazdy({}) : std::nullopt;
    if (!wybor)
        return;
    Logika.PrzypiszInnym(*wybor);
    zmiana();
}

void TOPojazdWejsciaWirtualne::EksportujClick()
{
    bZastosuj->setEnabled(false);
    Logika.Eksportuj();
    OdswiezEkran();
}

void TOPojazdWejsciaWirtualne::ImportujClick()
{
    if (Logika.Importuj() < 0)
        return; // nothing chosen: the window as it was
    // An import can replace the kind names as well as the records, so the fields, the list and the
    // selected record are all shown afresh.
    for (int k = 0; k < 3; ++k)
        eOpisWe[size_t(k)]->setText(Logika.NazwyRodzajow[size_t(k)]);
    OdswiezEkran();
    PokazRekord();
    // Comes after the refreshes, so the button ends up disabled however the window was edited
    // before the import.
    bZastosuj->setEnabled(false);
}

void TOPojazdWejsciaWirtualne::StarszeClick()
{
    if (!Logika.Wybrany)
        return;
    // The dialog works on the record itself by reference, not on a copy, so its changes are
    // already in the record when it closes. The record must stay in Logika while the dialog is
    // open.
    TOWejsciaWirtualne_StarszeNazwy d(*Logika.Wybrany, this);
    pokazArchiwum(d);
    if (d.Zmieniono) {
        zmiana();
        PokazRekord();
    }
}

void TOPojazdWejsciaWirtualne::KolorClick(bool tlo)
{
    TRekWWOkno *r = Logika.Wybrany;
    if (!r)
        return;
    zmiana();
    // A reference to the chosen field lets one path serve both buttons: the background for true,
    // the text colour for false.
    std::int32_t &pole = tlo ? r->I_KT : r->I_KN;
    const QColor c = QColorDialog::getColor(toQColor(pole), this);
    // Cancelling the colour dialog gives an invalid colour, and the field keeps its value.
    if (!c.isValid())
        return;
    pole = velmo::fromQRgb(c.rgb());
    // The colour is seen in two places, the square on the right and the record's row, so both are
    // redrawn.
    PokazRekord();
    OdswiezEkran();
}

void TOPojazdWejsciaWirtualne::IkonaClick()
{
    TRekWWOkno *r = Logika.Wybrany;
    if (!r)
        return;
    const int n = wybierzIkone();
    // A negative number means no icon was chosen; 0 is a valid icon and is stored. The list shows
    // no icons, so only the right-hand side is redrawn.
    if (n < 0)
        return;
    r->I_IK = n;
    PokazRekord();
    zmiana();
}

bool TOPojazdWejsciaWirtualne::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImIkona && event->type() == QEvent::MouseButtonDblClick) {
        IkonaClick();
        // Returning true ends the handling of the double click here; every other event goes on to
        // QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
