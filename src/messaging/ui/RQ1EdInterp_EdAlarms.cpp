/*
 * Edits a list of highlighted keywords, each with two colours and a set of flags, on the dialog's
 * own copy of the list. The grid's model and delegate hold references to that same vector, so a
 * change to a row needs just a repaint, while a change in the number of rows needs a model reset.
 * The check boxes are a buffer for the selected row: they are stored into it before the selection
 * moves and reloaded from the new row. Colours go straight into the row once picked.
 */
#include "messaging/ui/RQ1EdInterp_EdAlarms.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "shell/ui/WprowadzTekst.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

// --- the keywords' grid ------------------------------------------------------------------------

TModelWyroznienRQ1::TModelWyroznienRQ1(const std::vector<TRekWyroznienieRQ1> &lista,
                                       QObject *parent)
    : QAbstractTableModel(parent)
    , m_lista(lista)
{}

int TModelWyroznienRQ1::rowCount(const QModelIndex &parent) const
{
    // Items have no children, so a valid parent has no rows; the view then treats the model as a
    // flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_lista.size());
}

int TModelWyroznienRQ1::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TModelWyroznienRQ1::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_lista[static_cast<std::size_t>(index.row())].Slowo;
    return {};
}

// The empty reset pair makes the view read the row count again and drop its current row and
// selection. It has to follow each insertion or removal in the list, and the caller must select a
// row again afterwards.
void TModelWyroznienRQ1::Przelicz()
{
    beginResetModel();
    endResetModel();
}

TRysowanieWyroznienRQ1::TRysowanieWyroznienRQ1(const std::vector<TRekWyroznienieRQ1> &lista,
                                               QObject *parent)
    : QStyledItemDelegate(parent)
    , m_lista(lista)
{}

// Paints the whole cell without the base class, so the style's selection colour does not hide the
// keyword's own background.
void TRysowanieWyroznienRQ1::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The delegate reads the list and not the model, so a row the view still knows but the list
    // has lost must be caught here.
    if (index.row() < 0 || index.row() >= static_cast<int>(m_lista.size()))
        return;
    const TRekWyroznienieRQ1 &w = m_lista[static_cast<std::size_t>(index.row())];
    const bool wybrany = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect,
                      velmo::toQColor(wybrany ? Robocze::SkalujKolor(w.KolorTla, 90) : w.KolorTla));
    QFont f = option.font;
    f.setBold(w.Flagi & RQ1Interp::kPogrubiony);
    painter->setFont(f);
    painter->setPen(velmo::toQColor(w.KolorNapisu));
    // Only the drawn text changes case, the stored word stays as typed: "Opona" appears as "OPONA"
    // with kDuzeLitery and as "opona" without it.
    const QString tekst
            = (w.Flagi & RQ1Interp::kDuzeLitery) ? w.Slowo.toUpper() : w.Slowo.toLower();
    painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, tekst);
    painter->restore();
}

QSize TRysowanieWyroznienRQ1::sizeHint(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The same 20 pixels as the default row height set in the dialog's constructor; keep the two
    // together.
    s.setHeight(20);
    return s;
}

// --- the swatch --------------------------------------------------------------------------------

TProbkaKoloruRQ1::TProbkaKoloruRQ1(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void TProbkaKoloruRQ1::UstawKolor(velmo::TColor kolor)
{
    m_kolor = kolor;
    update();
}

void TProbkaKoloruRQ1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), velmo::toQColor(m_kolor));
    p.setPen(Qt::black);
    // A one pixel pen draws drawRect one pixel beyond the given width and height. In the 44 by 22
    // swatch the rectangle is therefore 43 by 21, and the right and bottom edges stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TProbkaKoloruRQ1::mouseReleaseEvent(QMouseEvent *event)
{
    // Counts as a click only when the button is released inside the swatch, so dragging off it
    // cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT klikniecie();
}

// --- the dialog --------------------------------------------------------------------------------

TORQ1EdInterp_EdAlarms::TORQ1EdInterp_EdAlarms(const QString &nazwaInformacji,
                                               std::vector<TRekWyroznienieRQ1> wyroznienia,
                                               QWidget *parent)
    : QDialog(parent)
    , Wyroznienia(std::move(wyroznienia))
    , WybierzKolor(velmo::chooseColour)
{
    setObjectName(QStringLiteral("TORQ1EdInterp_EdAlarms"));
    setWindowTitle(QStringLiteral("Edycja wyróżnień dla informacji: ") + nazwaInformacji);
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();

    auto *srodek = new QHBoxLayout();
    srodek->setSpacing(14);
    lay->addLayout(srodek, 1);

    auto *lewa = new QVBoxLayout();
    lewa->addWidget(new QLabel(QStringLiteral("Słowo kluczowe:"), panel));
    // Takes the member and not the constructor's argument, which has been moved from. The vector
    // may grow or reallocate, but the object itself must outlive the model and the delegate, hence
    // the order in the destructor.
    Model = new TModelWyroznienRQ1(Wyroznienia, this);
    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(Model);
    Ekran->setItemDelegate(new TRysowanieWyroznienRQ1(Wyroznienia, Ekran));
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setShowGrid(false);
    Ekran->horizontalHeader()->hide();
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(20);
    Ekran->setMinimumSize(200, 180);
    lewa->addWidget(Ekran, 1);
    bDodaj = velmo::dialogButton(QStringLiteral("Dodaj"), panel);
    bUsun = velmo::dialogButton(QStringLiteral("Usuń"), panel);
    lewa->addLayout(velmo::buttonRowLeft({bDodaj, bUsun}));
    srodek->addLayout(lewa, 1);

    auto *prawa = new QVBoxLayout();
    auto *kolory = new QGridLayout();
    pKolorNapisu = new TProbkaKoloruRQ1(panel);
    pKolorNapisu->setObjectName(QStringLiteral("pKolorNapisu"));
    pKolorTla = new TProbkaKoloruRQ1(panel);
    pKolorTla->setObjectName(QStringLiteral("pKolorTla"));
    kolory->addWidget(new QLabel(QStringLiteral("Kolor napisu:"), panel), 0, 0);
    kolory->addWidget(pKolorNapisu, 0, 1);
    kolory->addWidget(new QLabel(QStringLiteral("Kolor tła:"), panel), 1, 0);
    kolory->addWidget(pKolorTla, 1, 1);
    kolory->setColumnStretch(2, 1);
    prawa->addLayout(kolory);
    prawa->addSpacing(6);
    cbMigajacy = new QCheckBox(QStringLiteral("Tekst migający"), panel);
    cbPogrubiony = new QCheckBox(QStringLiteral("Tekst pogrubiony"), panel);
    cbDuze = new QCheckBox(QStringLiteral("Tekst dużymi literami"), panel);
    cbSygnal = new QCheckBox(QStringLiteral("Sygnał dźwiękowy"), panel);
    for (QCheckBox *c : {cbMigajacy, cbPogrubiony, cbDuze, cbSygnal}) {
        prawa->addWidget(c);
        // a click (released on the box) stores all four and repaints the keywords
        connect(c, &QCheckBox::clicked, this, [this] {
            zapiszFlagi();
            Ekran->viewport()->update();
        });
    }
    prawa->addStretch(1);
    srodek->addLayout(prawa);

    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(bDodaj, &QPushButton::clicked, this, &TORQ1EdInterp_EdAlarms::Dodaj);
    connect(bUsun, &QPushButton::clicked, this, &TORQ1EdInterp_EdAlarms::Usun);
    connect(pKolorNapisu, &TProbkaKoloruRQ1::klikniecie, this,
            &TORQ1EdInterp_EdAlarms::ZmienKolorNapisu);
    connect(pKolorTla, &TProbkaKoloruRQ1::klikniecie, this, &TORQ1EdInterp_EdAlarms::ZmienKolorTla);
    // Wynik is set before accept(), so it is already valid when a caller waiting in exec() goes
    // on.
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        Wynik = 0;
        reject();
    });
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the wrong object. The flag ignores row changes that pokazWybrane()
    // causes itself.
    connect(Ekran->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (!m_pokazywanie)
                    Wybierz(i.isValid() ? i.row() : -1);
            });
    resize(480, 320);
}

TORQ1EdInterp_EdAlarms::~TORQ1EdInterp_EdAlarms()
{
    // the grid and its model read Wyroznienia, which goes before the dialog's children do
    delete Ekran;
    delete Model;
}

void TORQ1EdInterp_EdAlarms::showEvent(QShowEvent *event)
{
    Wynik = 0;
    // Cleared first so that Wybierz() below has no row to store the boxes into; otherwise stale
    // boxes could overwrite a keyword's flags.
    Wybrane = -1;
    Model->Przelicz();
    // Starts at the last keyword: row 2 of three. An empty list gives -1, which selects nothing.
    Wybierz(static_cast<int>(Wyroznienia.size()) - 1);
    QDialog::showEvent(event);
}

std::uint32_t TORQ1EdInterp_EdAlarms::flagiPol() const
{
    std::uint32_t f = 0;
    if (cbPogrubiony->isChecked())
        f |= RQ1Interp::kPogrubiony;
    if (cbDuze->isChecked())
        f |= RQ1Interp::kDuzeLitery;
    if (cbMigajacy->isChecked())
        f |= RQ1Interp::kMigajacy;
    if (cbSygnal->isChecked())
        f |= RQ1Interp::kSygnal;
    return f;
}

// Replaces the whole Flagi value with the state of the four boxes. With Wybrane at -1 it does
// nothing, which the other methods use to prevent a store.
void TORQ1EdInterp_EdAlarms::zapiszFlagi()
{
    if (Wybrane >= 0 && Wybrane < static_cast<int>(Wyroznienia.size()))
        Wyroznienia[static_cast<std::size_t>(Wybrane)].Flagi = flagiPol();
}

void TORQ1EdInterp_EdAlarms::pokazWybrane()
{
    const bool jest = Wybrane >= 0 && Wybrane < static_cast<int>(Wyroznienia.size());
    // With nothing selected a default record is shown, so the swatches and boxes do not keep the
    // values of the previous keyword.
    const TRekWyroznienieRQ1 w
            = jest ? Wyroznienia[static_cast<std::size_t>(Wybrane)] : TRekWyroznienieRQ1{};
    pKolorNapisu->UstawKolor(w.KolorNapisu);
    pKolorTla->UstawKolor(w.KolorTla);
    // setChecked() does not emit clicked, so loading the boxes does not store them back halfway
    // through.
    cbPogrubiony->setChecked(w.Flagi & RQ1Interp::kPogrubiony);
    cbDuze->setChecked(w.Flagi & RQ1Interp::kDuzeLitery);
    cbMigajacy->setChecked(w.Flagi & RQ1Interp::kMigajacy);
    cbSygnal->setChecked(w.Flagi & RQ1Interp::kSygnal);
    // selectRow() changes the current row and would call Wybierz() again from inside this method.
    m_pokazywanie = true;
    if (jest)
        Ekran->selectRow(Wybrane);
    else
        Ekran->clearSelection();
    m_pokazywanie = false;
    Ekran->viewport()->update();
}

// The order matters: going from row 0 to row 2, the boxes still describe row 0 and are stored
// there before Wybrane moves and they are reloaded. An out of range row becomes -1.
void TORQ1EdInterp_EdAlarms::Wybierz(int wiersz)
{
    zapiszFlagi();
    Wybrane = wiersz >= 0 && wiersz < static_cast<int>(Wyroznienia.size()) ? wiersz : -1;
    pokazWybrane();
}

void TORQ1EdInterp_EdAlarms::Dodaj()
{
    const std::optional<QString> slowo = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Podaj słowo kluczowe"), QString(), RQ1Interp::kDlugoscSlowa);
    // No value means the question was cancelled; an empty word is dropped in the same way.
    if (!slowo || slowo->isEmpty())
        return;
    // Saves the boxes into the old row now, as they are about to be reloaded for the new keyword.
    zapiszFlagi();
    TRekWyroznienieRQ1 w;
    w.Slowo = slowo->left(RQ1Interp::kDlugoscSlowa);
    Wyroznienia.push_back(w);
    Wybrane = -1; // stored above
    Model->Przelicz();
    Wybierz(static_cast<int>(Wyroznienia.size()) - 1);
}

void TORQ1EdInterp_EdAlarms::Usun()
{
    // The confirmation comes last in the condition, so the user is asked only when there is a row
    // to remove.
    if (Wybrane < 0 || Wybrane >= static_cast<int>(Wyroznienia.size()) || !Robocze::Potwierdz())
        return;
    Wyroznienia.erase(Wyroznienia.begin() + Wybrane);
    // The next keyword slides into the removed place: after deleting row 1 of three, the old row 2
    // is row 1. Keeping the old number would apply the deleted keyword's boxes to it at the next
    // store.
    Wybrane = -1;
    Model->Przelicz();
    pokazWybrane();
}

void TORQ1EdInterp_EdAlarms::ZmienKolorNapisu()
{
    if (Wybrane < 0 || Wybrane >= static_cast<int>(Wyroznienia.size()))
        return;
    TRekWyroznienieRQ1 &w = Wyroznienia[static_cast<std::size_t>(Wybrane)];
    // No value leaves the colour as it was. A chosen one is written to the list at once, then to
    // the swatch, and the grid is repainted.
    if (const std::optional<velmo::TColor> k = WybierzKolor(this, w.KolorNapisu)) {
        w.KolorNapisu = *k;
        pKolorNapisu->UstawKolor(*k);
        Ekran->viewport()->update();
    }
}

void TORQ1EdInterp_EdAlarms::ZmienKolorTla()
{
    if (Wybrane < 0 || Wybrane >= static_cast<int>(Wyroznienia.size()))
        return;
    TRekWyroznienieRQ1 &w = Wyroznienia[static_cast<std::size_t>(Wybrane)];
    // Works like the text colour, on KolorTla; the repaint matters here because the grid fills the
    // row with this colour.
    if (const std::optional<velmo::TColor> k = WybierzKolor(this, w.KolorTla)) {
        w.KolorTla = *k;
        pKolorTla->UstawKolor(*k);
        Ekran->viewport()->update();
    }
}
