/*
 * Edits sub-licences: validity period, days back, description, rights, area categories and
 * assigned vehicles, plus a login and password change. Showing the window loads the vehicles and
 * the server's text into Logika, which holds the entries and knows the current one; the controls
 * mirror that entry. Edits go to Logika at once, and when it reports a real change, Zmieniono
 * enables "Zastosuj", which sends the changes to the server. The login change is sent straight
 * away instead. Server calls and sub-dialogs run through replaceable function members set in the
 * constructor. A second dialog collects the categories and reports its outcome in Wynik.
 */
#include "fleet/ui/SublicencjeEdycja.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "fleet/ui/EdycjaSubl_DefLogin.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"
#include "tables/BXML_Obszary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSublEdUwaga = QStringLiteral("Uwaga");

// The "Wybr" column: a 13-pixel white box with a black border, ticked with a V in a 2-pixel pen.
class TSublEdRysujWybor : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        // The base class paints first, so the box lies on top of the row's background and
        // selection colour.
        QStyledItemDelegate::paint(p, o, index);
        const QRect r = option.rect;
        // Centres the box in the cell. A cell of 43 by 19 pixels at the origin gives x = (43 - 13)
        // / 2 = 15 and y = (19 - 13) / 2 = 3.
        const QRect box(r.x() + (r.width() - 13) / 2, r.y() + (r.height() - 13) / 2, 13, 13);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setPen(Qt::black);
        p->setBrush(Qt::white);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so 12 by
        // 12 is passed to get an outline of 13 by 13.
        p->drawRect(box.adjusted(0, 0, -1, -1));
        if (index.data(Qt::UserRole).toBool()) {
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setPen(QPen(Qt::black, 2));
            // The three points of the V are relative to the box. For a box at 15, 3 they are (18,
            // 9), (20, 12) and (25, 6), inside the border.
            const QPoint a(box.left() + 3, box.top() + 6), b(box.left() + 5, box.bottom() - 3),
                    c(box.right() - 2, box.top() + 3);
            p->drawLine(a, b);
            p->drawLine(b, c);
        }
        // The view paints its other cells with the same painter, so pen, brush and render hints
        // must be put back.
        p->restore();
    }
};

} // namespace

// --- the vehicle grid ---------------------------------------------------------------------------

TSublModelPojazdow::TSublModelPojazdow(TSublicencjeEdycjaLogika &logika, QObject *parent)
    : QAbstractTableModel(parent)
    , m_logika(logika)
{}

int TSublModelPojazdow::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_logika.Pojazdy.size());
}

int TSublModelPojazdow::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

// Column 0 gives the vehicle's name as text. Column 1 has no text and answers Qt::UserRole with a
// flag, which the delegate turns into a tick. The flag is worked out for the current sub-licence
// on each call, so the ticks change meaning when another one becomes current; with none current, a
// null record is passed.
QVariant TSublModelPojazdow::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_logika.Pojazdy.size()))
        return {};
    const auto &p = m_logika.Pojazdy[std::size_t(index.row())];
    if (index.column() == 0 && role == Qt::DisplayRole)
        return p.Nazwa;
    if (index.column() == 1 && role == Qt::UserRole) {
        auto *s = m_logika.Biezaca();
        return TSublicencjeEdycjaLogika::CzyPojazdPrzydzielony(s ? &s->R : nullptr, p.Id);
    }
    return {};
}

QVariant TSublModelPojazdow::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Pojazd") : QStringLiteral("Wybr");
    return {};
}

void TSublModelPojazdow::Odswiez()
{
    // Needed when the vehicle list itself may have changed, since the reset makes the view read
    // the row count again. It also clears the selection.
    beginResetModel();
    endResetModel();
}

void TSublModelPojazdow::OdswiezZaznaczenia()
{
    // Redraws the tick column and keeps the selection and scroll position. With no vehicles the
    // last row would be -1, so nothing is emitted.
    if (!m_logika.Pojazdy.empty())
        Q_EMIT dataChanged(index(0, 1), index(int(m_logika.Pojazdy.size()) - 1, 1));
}

// --- the category dialog ------------------------------------------------------------------------

TOKategorieDostepnychObszarow::TOKategorieDostepnychObszarow(QWidget *parent)
    : QDialog(parent)
{
    // Builds the dialog and gives its two input functions their defaults. The caller fills
    // Dostepne and the chosen list before showing it and reads Wynik and Wybrane() afterwards.
    setObjectName(QStringLiteral("TOKategorieDostepnychObszarow"));
    setWindowTitle(QStringLiteral("Wybór kategorii dostępnych obszarów"));
    setModal(true);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QHBoxLayout(panel);
    lay->setContentsMargins(12, 12, 12, 12);
    lay->setSpacing(10);
    auto *left = new QVBoxLayout();
    left->addWidget(new QLabel(QStringLiteral("Dostępne kategorie obszarów:"), panel));
    lbWybrane = new QListWidget(panel);
    lbWybrane->setObjectName(QStringLiteral("lbWybrane"));
    // The list sorts itself, so Wybrane() returns the categories in sorted order and not in the
    // order they were added.
    lbWybrane->setSortingEnabled(true);
    lbWybrane->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbWybrane->setMinimumSize(240, 260);
    lbWybrane->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lbWybrane, 1);
    lay->addLayout(left, 1);

    auto *right = new QVBoxLayout();
    right->setSpacing(6);
    right->addSpacing(18);
    Button1 = velmo::dialogButton(QStringLiteral("Wybierz"), panel);
    bDodaj = velmo::dialogButton(QStringLiteral("Dodaj"), panel);
    Button5 = velmo::dialogButton(QStringLiteral("Brak ograniczeń"), panel);
    bOk = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    Button4 = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    // one width for the column, with room around its longest caption
    for (QPushButton *b : {Button1, bDodaj, Button5, bOk, Button4})
        b->setMinimumWidth(b->sizeHint().width() + 16);
    right->addWidget(Button1);
    right->addWidget(bDodaj);
    right->addSpacing(12);
    right->addWidget(Button5);
    right->addStretch(1);
    right->addWidget(bOk);
    right->addWidget(Button4);
    lay->addLayout(right);

    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Usuń zaznaczone"), this,
                    &TOKategorieDostepnychObszarow::UsunZaznaczone);
    menu->addAction(QStringLiteral("Pozostaw zaznaczone"), this,
                    &TOKategorieDostepnychObszarow::PozostawZaznaczone);
    connect(lbWybrane, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pt) { menu->popup(lbWybrane->mapToGlobal(pt)); });

    connect(Button1, &QPushButton::clicked, this, &TOKategorieDostepnychObszarow::Button1Click);
    connect(bDodaj, &QPushButton::clicked, this, &TOKategorieDostepnychObszarow::bDodajClick);
    connect(bOk, &QPushButton::clicked, this, [this] {
        // The caller judges the outcome by Wynik, so it is set before the dialog closes.
        // Cancelling leaves the 0 from showEvent.
        Wynik = 1;
        accept();
    });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button5, &QPushButton::clicked, this, [this] {
        // "No restrictions" is expressed as an empty list that was accepted. It closes the dialog
        // as OK does, so the caller stores the empty list instead of treating it as a cancel.
        lbWybrane->clear();
        Wynik = 1;
        accept();
    });

    // Returns the ticked categories, or an empty list after a cancel, which Button1Click then
    // handles as nothing to add.
    wybierzKategorie = [this](const QStringList &oferowane) {
        QStringList out;
        TOWyborZListyMulti w(this);
        w.Wyczysc();
        for (const QString &k : oferowane)
            w.DodajPozycje(k, k, false);
        w.PokazListe();
        if (w.exec() == QDialog::Accepted || w.Wynik == 1) {
            for (int i = 0; i < w.Dane.Liczba(); ++i)
                if (w.Dane.Wybrana(i))
                    out << w.Dane.Teksty.at(i);
        }
        return out;
    };
    wprowadzKategorie = [this] {
        return TOWprowadzTekst::Zapytaj(this, QStringLiteral("Wprowadź kategorię"), QString(), 40);
    };
}

void TOKategorieDostepnychObszarow::showEvent(QShowEvent *event)
{
    // Clears the outcome of an earlier showing, so a dialog used again and then cancelled can't
    // report the previous OK.
    Wynik = 0;
    QDialog::showEvent(event);
}

void TOKategorieDostepnychObszarow::UstawWybrane(const QStringList &kategorie)
{
    // Replaces the contents as given, without the checks for empty text and duplicates that
    // DodajWybrana makes.
    lbWybrane->clear();
    lbWybrane->addItems(kategorie);
}

QStringList TOKategorieDostepnychObszarow::Wybrane() const
{
    QStringList out;
    for (int i = 0; i < lbWybrane->count(); ++i)
        out << lbWybrane->item(i)->text();
    return out;
}

// Adds a category unless it is empty or already listed, ignoring case. With "Magazyn" in the list,
// "MAGAZYN" is dropped and the first spelling stays.
void TOKategorieDostepnychObszarow::DodajWybrana(const QString &kategoria)
{
    if (kategoria.isEmpty())
        return;
    for (int i = 0; i < lbWybrane->count(); ++i)
        if (lbWybrane->item(i)->text().compare(kategoria, Qt::CaseInsensitive) == 0)
            return;
    lbWybrane->addItem(kategoria);
}

void TOKategorieDostepnychObszarow::UsunZaznaczone()
{
    // selectedItems returns its own list, so items can be deleted while it is walked. Deleting an
    // item also removes it from the widget.
    qDeleteAll(lbWybrane->selectedItems());
}

void TOKategorieDostepnychObszarow::PozostawZaznaczone()
{
    // Walks from the end because removing a row shifts the ones after it; rows still to be visited
    // keep their numbers. takeItem hands over ownership, so the item is deleted here. With nothing
    // selected the list ends up empty.
    for (int i = lbWybrane->count() - 1; i >= 0; --i)
        if (!lbWybrane->item(i)->isSelected())
            delete lbWybrane->takeItem(i);
}

// Offers the entries of Dostepne that aren't chosen yet and adds what comes back. The results pass
// through DodajWybrana, so a replaced wybierzKategorie can't bring in duplicates or empty texts.
void TOKategorieDostepnychObszarow::Button1Click()
{
    const QStringList chosen = Wybrane();
    QStringList offered;
    for (const QString &k : Dostepne)
        if (!chosen.contains(k))
            offered << k;
    if (!wybierzKategorie)
        return;
    for (const QString &k : wybierzKategorie(offered))
        DodajWybrana(k);
}

void TOKategorieDostepnychObszarow::bDodajClick()
{
    if (!wprowadzKategorie)
        return;
    // No value means the entry was cancelled. The default input is already given the limit of 40;
    // cutting here holds the limit for a replaced input function too.
    if (const auto t = wprowadzKategorie())
        DodajWybrana(t->left(40));
}

// --- the window ---------------------------------------------------------------------------------

namespace {

// Until the shared login dialog is in place: a login and a password of at most 18 characters,
// the password masked.
// "Podaj nowy login i hasło" in its sub-account mode (the "@" and account number added)
std::optional<std::pair<QString, QString>> sublEdPodajLogin(QWidget *parent)
{
    // The outcome is read from Wynik and not from exec. An empty result tells Button1Click to stop
    // before it contacts the server.
    TOEdycjaSubl_DefLogin d(parent);
    d.exec();
    if (d.Wynik != 1)
        return std::nullopt;
    return std::make_pair(d.Login(), d.Haslo());
}

} // namespace

// Builds the controls, connects them to Logika and sets the default functions for server calls and
// sub-dialogs. It loads nothing and leaves the timer stopped; both happen in showEvent.
TOSublicencjeEdycja::TOSublicencjeEdycja(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOSublicencjeEdycja"));
    setWindowTitle(QStringLiteral("Edycja sublicencji"));
    setModal(true);
    // Closing hides the window without deleting it, so it can be shown again, and showEvent then
    // loads fresh data.
    setAttribute(Qt::WA_DeleteOnClose, false);
    velmo::GradientPanel *panel = velmo::gradientBackground(this);
    auto *lay = new QHBoxLayout(panel);
    lay->setContentsMargins(12, 12, 12, 10);
    lay->setSpacing(12);

    auto *left = new QVBoxLayout();
    left->setSpacing(6);
    left->addWidget(new QLabel(QStringLiteral("Dostępne sublicencje:"), panel));
    cbLicencje = new QComboBox(panel);
    cbLicencje->setObjectName(QStringLiteral("cbLicencje"));
    cbLicencje->setEditable(false);
    cbLicencje->setMinimumWidth(280);
    left->addWidget(cbLicencje);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    eOdD = new TWprowadzDate(panel);
    eOdT = new TWprowadzCzas(panel);
    eDoD = new TWprowadzDate(panel);
    eDoT = new TWprowadzCzas(panel);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT->setObjectName(QStringLiteral("eOdT"));
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT->setObjectName(QStringLiteral("eDoT"));
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    grid->addWidget(new QLabel(QStringLiteral("Od:"), panel), 0, 0);
    grid->addWidget(eOdD, 0, 1);
    grid->addWidget(eOdT, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Do:"), panel), 1, 0);
    grid->addWidget(eDoD, 1, 1);
    grid->addWidget(eDoT, 1, 2);
    eMaxDniWstecz = new QLineEdit(QStringLiteral("0"), panel);
    eMaxDniWstecz->setObjectName(QStringLiteral("eMaxDniWstecz"));
    eMaxDniWstecz->setMaximumWidth(60);
    grid->addWidget(new QLabel(QStringLiteral("Max dni wstecz:"), panel), 2, 0);
    grid->addWidget(eMaxDniWstecz, 2, 1);
    eOpis = new QLineEdit(panel);
    eOpis->setObjectName(QStringLiteral("eOpis"));
    eOpis->setMaxLength(40);
    grid->addWidget(new QLabel(QStringLiteral("Opis:"), panel), 3, 0);
    grid->addWidget(eOpis, 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    left->addLayout(grid);
    left->addSpacing(8);

    Button4 = velmo::dialogButton(QStringLiteral("Ustal dostępne funkcje"), panel);
    Button7 = velmo::dialogButton(QStringLiteral("Przydziel kategorie obszarów"), panel);
    Button1 = velmo::dialogButton(QStringLiteral("Zmień login i hasło sublicencji"), panel);
    for (QPushButton *b : {Button4, Button7, Button1})
        left->addWidget(b);
    left->addStretch(1);
    BitBtn5 = velmo::dialogButton(QStringLiteral("Pomoc"), panel);
    Button2 = velmo::dialogButton(QStringLiteral("Zastosuj"), panel);
    Button3 = velmo::dialogButton(QStringLiteral("Zamknij"), panel);
    auto *row = new QHBoxLayout();
    row->addWidget(BitBtn5);
    row->addStretch(1);
    row->addWidget(Button2);
    row->addWidget(Button3);
    left->addLayout(row);
    lay->addLayout(left);

    auto *rightCol = new QVBoxLayout();
    rightCol->setSpacing(6);
    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Model = new TSublModelPojazdow(Logika, this);
    Ekran->setModel(Model);
    // Setting a column delegate does not pass ownership to the view, so the delegate gets the view
    // as its parent to be deleted with it.
    Ekran->setItemDelegateForColumn(1, new TSublEdRysujWybor(Ekran));
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(20);
    Ekran->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Ekran->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    Ekran->setColumnWidth(1, 44);
    Ekran->setMinimumSize(300, 380);
    rightCol->addWidget(Ekran, 1);
    auto *marks = new QHBoxLayout();
    Button5 = velmo::dialogButton(QStringLiteral("Zaznacz wszystko"), panel);
    Button6 = velmo::dialogButton(QStringLiteral("Odznacz wszystko"), panel);
    marks->addWidget(Button5);
    marks->addWidget(Button6);
    marks->addStretch(1);
    rightCol->addLayout(marks);
    lay->addLayout(rightCol, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    // activated fires for a choice made by the user, not for changes made in code. Refilling the
    // combo in PobierzSublicencje therefore doesn't run the handler, which would first store the
    // old field values.
    connect(cbLicencje, &QComboBox::activated, this, &TOSublicencjeEdycja::cbLicencjeClick);
    connect(Ekran, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(i.row()); });
    for (TWprowadzDate *d : {eOdD, eDoD})
        connect(d, &velmo::MaskedField::OnExit, this, &TOSublicencjeEdycja::PrzejmijZmiany);
    // a time control left blank is midnight
    for (TWprowadzCzas *t : {eOdT, eDoT})
        connect(t, &velmo::MaskedField::OnExit, this, [this, t] {
            // A negative time means the field is blank. Midnight has to be written before
            // PrzejmijZmiany, which reads the field again.
            if (t->PobierzCzas() < 0)
                t->UstawCzasTekst(QStringLiteral("00:00"));
            PrzejmijZmiany();
        });
    connect(eMaxDniWstecz, &QLineEdit::editingFinished, this, &TOSublicencjeEdycja::PrzejmijZmiany);
    // Passes the description on with each keystroke, so "Zastosuj" becomes available while typing
    // and not first on leaving the field. The editingFinished handler below hands over the final
    // text once more.
    connect(eOpis, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!m_pokazywanie && Logika.UstawOpis(t))
            Zmieniono();
    });
    connect(eOpis, &QLineEdit::editingFinished, this, [this] {
        if (!m_pokazywanie && Logika.UstawOpis(eOpis->text()))
            Zmieniono();
    });
    connect(Button1, &QPushButton::clicked, this, &TOSublicencjeEdycja::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOSublicencjeEdycja::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button4, &QPushButton::clicked, this, &TOSublicencjeEdycja::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TOSublicencjeEdycja::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TOSublicencjeEdycja::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TOSublicencjeEdycja::Button7Click);
    connect(BitBtn5, &QPushButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial11.pdf"));
    });
    connect(Timer1, &QTimer::timeout, this, &TOSublicencjeEdycja::Timer1Timer);

    // The default functions return false or -1 when there is no ODostepXML object, so a missing
    // connection takes the same path as a failed call and ends in a message.
    pobierzSublicencje = [](QByteArray &text) {
        return ODostepXML && ODostepXML->PobierzSublicencje(text);
    };
    zapiszSublicencje = [](const QList<QByteArray> &lines) {
        return ODostepXML ? ODostepXML->ZapiszSublicencje(lines) : -1;
    };
    zmienHasloSublicencji = [](std::int32_t id, const QString &lg, const QString &hs) {
        return ODostepXML ? ODostepXML->ZmienHasloSublicencji(id, lg, hs) : -1;
    };
    podajLoginIHaslo = [this] {
        return sublEdPodajLogin(this);
    };
    kategorieLogowania = [] {
        return oglowny ? oglowny->ListaK3 : QStringList();
    };
    // Gathers the K3 value of each area record. Repeats are passed on as they are; the result goes
    // to KategorieDostepne.
    kategorieObszarow = [] {
        QStringList out;
        TOBXML_Obszary t;
        t.WczytajZProstokatami();
        for (const auto &r : t.Rekordy)
            out << r->K3;
        return out;
    };
    // The default returns true even after a cancel, because Button7Click also checks the dialog's
    // Wynik.
    pokazKategorie = [](TOKategorieDostepnychObszarow &d) {
        d.exec();
        return true;
    };
    // Takes the four words of rights and returns the edited four, or no value when the dialog
    // wasn't confirmed, so a cancel can be told apart from rights left as they were.
    ustalPrawa = [this](const std::array<std::int32_t, 4> &prawa)
            -> std::optional<std::array<std::int32_t, 4>> {
        TOParametryFunkcjonalnosci d(this);
        d.WczytajPrawa(prawa);
        d.exec();
        if (!d.OK())
            return std::nullopt;
        velmo::FeatureSwitches::Zestaw out{};
        d.ZapiszPrawa(out);
        return out;
    };
}

TOSublicencjeEdycja::~TOSublicencjeEdycja() = default;

void TOSublicencjeEdycja::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The vehicles are filled in before the sub-licences because PobierzSublicencje resets the
    // grid model, and that one reset has to cover the new rows as well. The timer starts last, so
    // its first tick finds the load finished.
    if (OWarstwaBaz)
        Logika.WypelnijPojazdy(*OWarstwaBaz);
    PobierzSublicencje();
    Timer1->start();
}

// Loads the sub-licences and shows the current one. Logika.Wczytaj is called after a failure too,
// with a null pointer, so the model and the combo are refreshed in both cases. "Zastosuj" is
// switched off because nothing has been edited since the load.
void TOSublicencjeEdycja::PobierzSublicencje()
{
    QByteArray text;
    const bool ok = pobierzSublicencje && pobierzSublicencje(text);
    Logika.Wczytaj(ok ? &text : nullptr);
    Model->Odswiez();
    if (!ok)
        Robocze::Komunikat(QStringLiteral("Nie można pobrać danych o sublicencjach"), kSublEdUwaga);
    cbLicencje->clear();
    // The combo gets one item per entry in the order of Logika.Lista. cbLicencjeClick passes the
    // combo's index on as the list index, so the two orders must stay the same.
    for (const auto &s : Logika.Lista)
        cbLicencje->addItem(s.R.NAZWA);
    Button2->setEnabled(false);
    if (!Logika.Lista.empty())
        cbLicencje->setCurrentIndex(0);
    PokazBiezaca();
    const QStringList tooMany = Logika.ZaDuzoPojazdow();
    if (!tooMany.isEmpty())
        Robocze::Komunikat(
                QStringLiteral("Serwer podał więcej niż %1 pojazdów dla sublicencji: %2.\r"
                               "Pokazano pierwsze %1; zmiany tych sublicencji nie będą zapisywane.")
                        .arg(TRekSublicencja::kMaksPojazdow)
                        .arg(tooMany.join(QStringLiteral(", "))),
                kSublEdUwaga);
}

void TOSublicencjeEdycja::PokazBiezaca()
{
    // Filling the controls could set off their change handlers while some still show the previous
    // entry. The flag makes those handlers return early, so it must be set before the first
    // control and cleared after the last.
    m_pokazywanie = true;
    const auto *s = Logika.Biezaca();
    // Splits one moment into a date and a time: for 46112.75 the time control gets 0.75, which is
    // 18:00. Zero or less stands for no limit set, and both controls get -1. Without a current
    // sub-licence the same path leaves the period unset.
    auto show = [](TWprowadzDate *d, TWprowadzCzas *t, TDateTime v) {
        d->UstawDate(v > 0 ? v : -1);
        t->UstawCzas(v > 0 ? v - std::floor(v) : -1);
    };
    show(eOdD, eOdT, s ? s->R.TOD : 0);
    show(eDoD, eDoT, s ? s->R.TDO : 0);
    eMaxDniWstecz->setText(QString::number(s ? s->R.MDW : 0));
    eOpis->setText(s ? s->R.OP : QString());
    m_pokazywanie = false;
    Model->OdswiezZaznaczenia();
    Ekran->viewport()->update();
}

// Hands the period and the days back to Logika in one call and marks the window as changed if
// Logika reports a difference. Does nothing while PokazBiezaca fills the controls or when no
// sub-licence is current. The days go over as text, so reading the number is left to Logika.
void TOSublicencjeEdycja::PrzejmijZmiany()
{
    if (m_pokazywanie || !Logika.Biezaca())
        return;
    if (Logika.PrzejmijZmiany(eOdD->PobierzDate(), eOdT->PobierzCzas(), eDoD->PobierzDate(),
                              eDoT->PobierzCzas(), eMaxDniWstecz->text()))
        Zmieniono();
}

// The common end of a successful edit: it makes saving possible and redraws the ticks. Callers
// reach it only after Logika returned true, so opening and closing a dialog without a change
// doesn't enable "Zastosuj".
void TOSublicencjeEdycja::Zmieniono()
{
    Button2->setEnabled(true);
    Model->OdswiezZaznaczenia();
}

void TOSublicencjeEdycja::cbLicencjeClick(int indeks)
{
    // The order matters: the controls still hold the previous sub-licence's values. They must be
    // stored before the current entry changes, or they would be written to the newly chosen one.
    PrzejmijZmiany();
    Logika.UstawBiezaca(indeks);
    PokazBiezaca();
}

// A double click in either column switches the vehicle for the current sub-licence. The row number
// is also the index in Logika.Pojazdy, because the model shows that list unsorted.
void TOSublicencjeEdycja::EkranDblClick(int wiersz)
{
    if (Logika.PrzelaczPojazd(wiersz))
        Zmieniono();
}

void TOSublicencjeEdycja::Button5Click()
{
    if (Logika.ZaznaczWszystko())
        Zmieniono();
}

void TOSublicencjeEdycja::Button6Click()
{
    if (Logika.OdznaczWszystko())
        Zmieniono();
}

// Edits the rights of the current sub-licence, kept as the four words BFU1 to BFU4 and passed in
// that order. A cancel gives no value and leaves the record alone.
void TOSublicencjeEdycja::Button4Click()
{
    auto *s = Logika.Biezaca();
    if (!s || !ustalPrawa)
        return;
    if (const auto words = ustalPrawa({s->R.BFU1, s->R.BFU2, s->R.BFU3, s->R.BFU4}))
        if (Logika.UstawPrawa(*words))
            Zmieniono();
}

void TOSublicencjeEdycja::Button7Click()
{
    auto *s = Logika.Biezaca();
    if (!s)
        return;
    const QStringList fromLogin = kategorieLogowania ? kategorieLogowania() : QStringList();
    TOKategorieDostepnychObszarow d(this);
    // The login's own categories come first. The area records are read only when the login has
    // none, and then "Dodaj" is enabled as well, so new names can be typed only by a login without
    // a category list.
    d.Dostepne = TSublicencjeEdycjaLogika::KategorieDostepne(
            fromLogin,
            fromLogin.isEmpty() && kategorieObszarow ? kategorieObszarow() : QStringList());
    d.bDodaj->setEnabled(fromLogin.isEmpty());
    d.UstawWybrane(s->R.K3);
    // The tests run from left to right and UstawKategorie comes last, so a cancelled dialog
    // doesn't touch the sub-licence. The dialog's list must be filled beforehand, since showing it
    // resets Wynik but not the list.
    if (pokazKategorie && pokazKategorie(d) && d.Wynik == 1 && Logika.UstawKategorie(d.Wybrane()))
        Zmieniono();
}

void TOSublicencjeEdycja::Button2Click()
{
    // Takes over values still sitting in the controls, in case saving starts before the edited
    // field has reported its change.
    PrzejmijZmiany();
    QStringList refused;
    // Logika returns the lines to send and puts the names of entries it refuses in the second
    // list. Refused entries are reported, and the remaining lines are still sent.
    const QList<QByteArray> lines = Logika.LinieDoZapisu(&refused);
    if (!refused.isEmpty())
        Robocze::Komunikat(QStringLiteral("Sublicencje z niedozwolonym znakiem w opisie lub "
                                          "kategorii nie zostały zapisane: %1")
                                   .arg(refused.join(QStringLiteral(", "))),
                           kSublEdUwaga);
    if (lines.isEmpty())
        return;
    const int status = zapiszSublicencje ? zapiszSublicencje(lines) : -1;
    // The button goes off only when the server answered 200 and nothing was refused. With a
    // refused entry it stays enabled, so the user can correct the text and save again. Without a
    // save function the status is -1 and the error message shows that number.
    if (status == 200 && refused.isEmpty())
        Button2->setEnabled(false);
    else if (status != 200)
        Robocze::Komunikat(QStringLiteral("Błąd zapisu sublicencji nr: %1").arg(status),
                           kSublEdUwaga);
}

// Changes the login and password of the current sub-licence on the server at once, independent of
// "Zastosuj" and of other pending edits. Status 206 is reported as a login already taken, 200
// passes silently, and other values, including -1 for no connection, are shown as an error number.
void TOSublicencjeEdycja::Button1Click()
{
    const auto *s = Logika.Biezaca();
    if (!s || !podajLoginIHaslo)
        return;
    const auto answer = podajLoginIHaslo();
    if (!answer)
        return;
    const int status = zmienHasloSublicencji
                               ? zmienHasloSublicencji(s->R.ID, answer->first, answer->second)
                               : -1;
    if (status == 206)
        Robocze::Komunikat(QStringLiteral("Taki login już istnieje. Wprowadź inny"), kSublEdUwaga);
    else if (status != 200)
        Robocze::Komunikat(QStringLiteral("Błąd zapisu nowego uwierzytelniania: %1").arg(status),
                           kSublEdUwaga);
}

void TOSublicencjeEdycja::Timer1Timer()
{
    // Closes the window by itself about a second after it was shown with no sub-licence to edit.
    // While the list has entries a tick does nothing. Stopping the timer before reject keeps a
    // closed window from being rejected again; showEvent restarts it.
    if (!Logika.Lista.empty())
        return;
    Timer1->stop();
    reject();
}

void velmo::registerSubAccountsWindow()
{
    // The factory makes a new window with the given owner as parent. The window isn't deleted on
    // closing, so its lifetime follows that owner.
    registerCommandWindow(QStringLiteral("TOSublicencjeEdycja"),
                          [](QWidget *owner) { return new TOSublicencjeEdycja(owner); });
}
