/*
 * Shows a filterable, sortable list of areas and lets the user pick from it or choose one of the
 * exceptional answers. The window holds widgets only: clicks, keys and filter changes go to
 * Logika, which calls back through WierszeZmienione, KategorieZmienione and ZamknijOkno to have
 * the grid redrawn, the category lists refilled or the dialog accepted. While the window changes
 * its own widgets, m_pokazywanie is set so that their signals do not return to Logika as user
 * input. The caller sets up Logika first and then calls Pokaz, which prepares the window and runs
 * it.
 */
#include "reporting/ui/common/WyborObszarow.h"

#include "maps/ui/DefinicjaObszaruVuzIvivor.h"
#include "shell/ui/OGlowneVL.h"

#include "core/ui/DialogLayout.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/Ikony.h"
#include "tables/BXML_Obszary.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>

using namespace velmo;

namespace {

// An editable combo box accepts text outside its list, up to 40 characters; NoInsert keeps Enter
// from adding that text to the list.
QComboBox *kategoria(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(40);
    c->setMinimumWidth(180);
    return c;
}

} // namespace

TOWyborObszarow::TOWyborObszarow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborObszarow"));
    setWindowTitle(QStringLiteral("Wybór obszarów"));
    setModal(true);
    QVBoxLayout *body = dialogBody(this, 2, 6);

    // the filters: three categories and the two kinds
    auto *filtry = new QHBoxLayout();
    filtry->setContentsMargins(6, 4, 6, 0);
    cbKat1 = kategoria(this, "cbKat1");
    cbKat2 = kategoria(this, "cbKat2");
    cbKat3 = kategoria(this, "cbKat3");
    const char *const podpisy[] = {"Kategoria 1:", "Kategoria 2:", "Kategoria 3:"};
    int i = 0;
    for (QComboBox *c : {cbKat1, cbKat2, cbKat3}) {
        filtry->addWidget(new QLabel(QString::fromUtf8(podpisy[i++]), this));
        filtry->addWidget(c, 1);
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            // Text set by ustawKategorie also emits this signal, and must not start a filtering
            // for each box it fills.
            if (m_pokazywanie)
                return;
            czytajFiltry();
            Logika.Filtruj();
        });
    }
    cbObszar = new QCheckBox(QStringLiteral("Obszar"), this);
    cbObszar->setObjectName(QStringLiteral("cbObszar"));
    cbStrefa = new QCheckBox(QStringLiteral("Strefa"), this);
    cbStrefa->setObjectName(QStringLiteral("cbStrefa"));
    // Both boxes are ticked before their signals are connected, so building the window filters
    // nothing.
    cbObszar->setChecked(true);
    cbStrefa->setChecked(true);
    for (QCheckBox *c : {cbObszar, cbStrefa}) {
        filtry->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] {
            if (m_pokazywanie)
                return;
            czytajFiltry();
            Logika.Filtruj();
        });
    }
    body->addLayout(filtry);

    // the list
    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    // The header click only passes the column on. Logika decides the order, so the direction
    // offered by the view is ignored.
    ModelEkranu->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        if (!m_pokazywanie)
            Logika.KliknietoNaglowek(kolumna);
    });
    // Row 0 is the heading and gets text only. Data rows start at 1 in Logika, while the view
    // counts them from 0, hence the + 1 and - 1 steps between the two: view row 4 is row 5 in
    // Logika.
    ModelEkranu->Ustaw(TWyborObszarowLogika::LiczbaKolumn, 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           k.Tekst = Logika.TekstKomorki(kolumna, wiersz);
                           if (wiersz == 0)
                               return;
                           k.Tlo = Logika.TloKomorki(kolumna, wiersz);
                           k.Kolor = Logika.KolorTekstu(wiersz);
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(240, 245, 252), kolorRGB(197, 213, 235));
    Ekran->setSelectionShade(100); // chosen rows have colours of their own
    Ekran->setFooterEnabled(false);
    // the symbols are the icon list's shared pictures, painted at the cell's top left
    Ekran->setCellPainter(TWyborObszarowLogika::KolIkona,
                          [this](QPainter *p, const QStyleOptionViewItem &opt,
                                 const QModelIndex &index) {
                              // The white fill comes first, so a cell without a row or without
                              // loaded icons stays white.
                              p->fillRect(opt.rect, Qt::white);
                              const TRekPozycjaWyboruObszaru *w = Logika.Widoczny(index.row() + 1);
                              if (w && ListaIkonObszarow)
                                  p->drawImage(opt.rect.topLeft(),
                                               ListaIkonObszarow->Ikona(w->Ikona));
                          });
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setSectionsMovable(false);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: key events arrive at the table, mouse events at its viewport.
    t->installEventFilter(this);
    t->viewport()->installEventFilter(this);
    Ekran->applyLayout();
    // The 24 and 59 set here are subtracted again in ustawKolumny; change them in both places.
    t->setColumnWidth(TWyborObszarowLogika::KolIkona, 24);
    t->setColumnWidth(TWyborObszarowLogika::KolRodzaj, 59);
    body->addWidget(Ekran, 1);
    // Connected after setModel, because a view gets a new selection model together with its model
    // and an earlier connection would be left on the old one.
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (!m_pokazywanie && cur.isValid())
                    Logika.UstawBiezacyWiersz(cur.row() + 1);
            });
    connect(t, &QTableView::doubleClicked, this, [this] { Logika.PodwojneKlikniecie(); });

    Popup = new QMenu(this);
    Popup->addAction(QStringLiteral("Zaznacz wszystko"), this,
                     [this] { Logika.ZaznaczWszystko(true); });
    Popup->addAction(QStringLiteral("Odznacz wszystko"), this,
                     [this] { Logika.ZaznaczWszystko(false); });
    // the current row's area in the drawing window, in either mode
    connect(Popup->addAction(QStringLiteral("Pokaż na mapie")), &QAction::triggered, this, [this] {
        // With no current row Widoczny gives null and the action does nothing.
        if (const TRekPozycjaWyboruObszaru *p = Logika.Widoczny(Logika.BiezacyWiersz()))
            PodgladObszaru(this, p->Id, false);
    });
    connect(t, &QWidget::customContextMenuRequested, this,
            [this, t](const QPoint &pos) { Popup->popup(t->viewport()->mapToGlobal(pos)); });

    // the name filter and the buttons in one row
    auto *dol = new QHBoxLayout();
    dol->setContentsMargins(6, 0, 6, 6);
    dol->addWidget(new QLabel(QStringLiteral("Nazwa zawiera:"), this));
    eFiltr = new QLineEdit(this);
    eFiltr->setObjectName(QStringLiteral("eFiltr"));
    eFiltr->setFixedWidth(180);
    dol->addWidget(eFiltr);
    // textEdited reports the user's typing only, so the setText in Przygotuj does not count as a
    // filter change.
    connect(eFiltr, &QLineEdit::textEdited, this,
            [this](const QString &s) { Logika.ZmianaFiltru(s); });
    dol->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button6 = new QPushButton(QStringLiteral("Wszystkie wybrane kategorie"), this);
    Button3 = new QPushButton(QStringLiteral("Obszar obejmujący cały teren"), this);
    Button4 = new QPushButton(QStringLiteral("Dowolny zdefiniowany obszar"), this);
    Button5 = new QPushButton(QStringLiteral("Poza jakimkolwiek obszarem"), this);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    // Without autoDefault, Enter in the name filter does not press one of these buttons.
    for (QPushButton *b : {Button1, Button6, Button3, Button4, Button5, Button2}) {
        b->setAutoDefault(false);
        dol->addWidget(b);
    }
    dol->addStretch(1);
    body->addLayout(dol);
    connect(Button1, &QPushButton::clicked, this, [this] { Logika.Akceptuj(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Each exceptional button ends with its own code. The filters are read once more before the
    // code is passed, so that Logika has the categories and kinds as they stand at the click.
    const std::pair<QPushButton *, std::int32_t> wyjatkowe[] = {
            {Button3, TWyborObszarowLogika::kCalyTeren},
            {Button4, TWyborObszarowLogika::kDowolnyObszar},
            {Button5, TWyborObszarowLogika::kPozaObszarem},
            {Button6, TWyborObszarowLogika::kWgKategorii}};
    for (const auto &[b, wynik] : wyjatkowe)
        connect(b, &QPushButton::clicked, this, [this, w = wynik] {
            czytajFiltry();
            Logika.WyborWyjatkowy(w);
        });

    Timer1.setInterval(TWyborObszarowLogika::kOkresFiltruMs);
    // The timer ticks for as long as the window is open; typing only notes the new text through
    // ZmianaFiltru, and TykFiltru takes it from there.
    connect(&Timer1, &QTimer::timeout, this, [this] { Logika.TykFiltru(); });
    Logika.WierszeZmienione = [this] { pokazWiersze(); };
    Logika.KategorieZmienione = [this] { ustawKategorie(); };
    Logika.ZamknijOkno = [this] { accept(); };
    // finished comes after both accept and reject, so the timer stops either way; Przygotuj starts
    // it again for the next use.
    connect(this, &QDialog::finished, this, [this] { Timer1.stop(); });
    resize(980, 520);
}

TOWyborObszarow::~TOWyborObszarow()
{
    // The callbacks capture this window, so they are emptied before its members and child widgets
    // are destroyed.
    Logika.WierszeZmienione = {};
    Logika.KategorieZmienione = {};
    Logika.ZamknijOkno = {};
}

// Copies the state of the widgets into Logika without filtering, because the callers differ in
// what follows: Filtruj for a filter change, WyborWyjatkowy for an exceptional button.
void TOWyborObszarow::czytajFiltry()
{
    Logika.Kat1 = cbKat1->currentText();
    Logika.Kat2 = cbKat2->currentText();
    Logika.Kat3 = cbKat3->currentText();
    Logika.Obszar = cbObszar->isChecked();
    Logika.Strefa = cbStrefa->isChecked();
}

void TOWyborObszarow::ustawKategorie()
{
    // clear, addItems and setEditText can each emit currentTextChanged. Unguarded, the handler
    // would read the boxes while some still hold old text and filter by that mixture.
    m_pokazywanie = true;
    const QStringList *listy[] = {&Logika.ListaK1, &Logika.ListaK2, &Logika.ListaK3};
    int i = 0;
    for (QComboBox *c : {cbKat1, cbKat2, cbKat3}) {
        c->clear();
        c->addItems(*listy[i++]);
        // Adding items to an empty combo box selects the first one; the blank text undoes that, so
        // the list opens with no category filter typed in.
        c->setEditText(QString());
    }
    m_pokazywanie = false;
}

// Brings the window in line with what the caller put in Logika, before it is shown. The window can
// be used many times, so the buttons, ticks, filter text and timer are set anew on each call.
void TOWyborObszarow::Przygotuj()
{
    // The icon lists are created here if nothing has created them yet; the symbol column paints
    // from them.
    if (!ListaIkonObszarow)
        createIconLists(qApp);
    for (QPushButton *b : {Button3, Button4, Button5, Button6}) {
        b->setVisible(Logika.PokazWyboryWyjatkowe);
        b->setEnabled(Logika.PokazWyboryWyjatkowe);
    }
    // the caller ticks the kinds in the logic; the filter text is the window's own
    m_pokazywanie = true;
    // Unguarded, this line alone could lose the caller's choice: with Obszar and Strefa both false
    // in Logika and both boxes ticked, unticking cbObszar would run czytajFiltry, which would copy
    // the still ticked cbStrefa back as true before the next line shows it.
    cbObszar->setChecked(Logika.Obszar);
    cbStrefa->setChecked(Logika.Strefa);
    eFiltr->setText(Logika.Filtr);
    m_pokazywanie = false;
    dopasujDoOknaGlownego();
    ustawKolumny();
    Logika.Pokaz();
    Timer1.start();
    Ekran->table()->setFocus();
}

int TOWyborObszarow::Pokaz()
{
    // The wait cursor covers the preparation only and is taken off before exec, which does not
    // return until the user closes the dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Przygotuj();
    QApplication::restoreOverrideCursor();
    return exec();
}

void TOWyborObszarow::dopasujDoOknaGlownego()
{
    velmo::placeUnderMainWindow(this);
}

void TOWyborObszarow::pokazWiersze()
{
    // Showing the rows also moves the view's current row and sort mark; the guard keeps these
    // changes from reaching Logika as a click.
    m_pokazywanie = true;
    velmo::PokazWierszeSortowane(*Ekran, *ModelEkranu, Logika.LiczbaWierszySiatki(),
                                 Logika.KolumnaSortowania(), Logika.BiezacyWiersz(), false);
    m_pokazywanie = false;
}

void TOWyborObszarow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ustawKolumny();
}

void TOWyborObszarow::ustawKolumny()
{
    // name and the three categories share the width the icon and the kind leave
    // the grid is the window's client width less 4
    QTableView *t = Ekran->table();
    // At width 980 the four columns get (980 - 4 - 24 - 59) / 4 - 10 = 213 each, the division
    // being a whole-number one. At width 300 the result is 43, and the minimum of 60 applies, so
    // the columns may then be wider than the grid.
    const int szerokosc = (width() - 4 - 24 - 59) / 4 - 10;
    for (int k : {TWyborObszarowLogika::KolNazwa, TWyborObszarowLogika::KolK1,
                  TWyborObszarowLogika::KolK2, TWyborObszarowLogika::KolK3})
        t->setColumnWidth(k, std::max(szerokosc, 60));
}

// Passes raw keys and mouse buttons to Logika. Only a key that Klawisz reports as handled is
// consumed; every other event goes on to the grid, which keeps its own navigation and selection.
bool TOWyborObszarow::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (Logika.Klawisz(k->key(), k->modifiers() & Qt::ShiftModifier))
            return true;
    } else if (watched == t && event->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Shift)
            Logika.ZwolnionoShift();
    } else if (watched == t->viewport() && event->type() == QEvent::MouseButtonPress) {
        // the grid has selected the pressed row by the time the press is recorded
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        // rowAt gives -1 below the last row, and such a press is not recorded.
        const int wiersz = t->rowAt(pos.y());
        if (wiersz >= 0) {
            // The current row is set before the press is reported, so Logika already stands on the
            // pressed row. View row 0 becomes row 1.
            Logika.UstawBiezacyWiersz(wiersz + 1);
            Logika.MyszWcisnieta(wiersz + 1);
        }
    } else if (watched == t->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Sent for every release, also when the press hit no row, so a press cannot stay recorded
        // after the button is up.
        Logika.MyszZwolniona();
    }
    return QDialog::eventFilter(watched, event);
}

// Gives one shared window, created at first use and kept between uses, so Logika still holds what
// the previous caller set. It has no parent; aboutToQuit schedules its deletion, and the QPointer
// turns null when the window is gone, so a later call would build a new one.
TOWyborObszarow *OWyborObszarow()
{
    static QPointer<TOWyborObszarow> okno;
    if (!okno) {
        okno = new TOWyborObszarow();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, okno.data(),
                         &QObject::deleteLater);
    }
    return okno;
}

namespace {

// Writes a small example table to a folder of its own and opens a picker on it, in multiple or
// single choice. The new window has no parent and is handed to the caller.
TOWyborObszarow *oknoShot(bool wielokrotny)
{
    const QString katalog = programFolder() + QStringLiteral("BazyXML/wybor_shot/");
    QDir().mkpath(katalog);
    struct Przyklad
    {
        const char *nazwa, *k1, *k2, *k3;
        bool strefa;
    };
    static const Przyklad przyklady[] = {
            {"Baza Łódź - Teofilów", "Baza", "Łódź", "Rejon centralny", false},
            {"Centrum dystrybucyjne Stryków", "Magazyn", "Łódź", "Rejon centralny", false},
            {"Klient - Piotrków Trybunalski", "Klient", "Piotrków", "", false},
            {"Myjnia TIR Tuszyn", "Serwis", "", "", true},
            {"Parking strzeżony Kraków", "Parking", "Kraków", "Rejon południowy", true},
            {"Stacja paliw A1 Piątek", "Stacja", "", "", false},
            {"Terminal kontenerowy Gdynia", "Klient", "Gdynia", "Rejon północny", false},
            {"Zakład produkcyjny Radom", "Klient", "Radom", "", false},
    };
    {
        // The table lives in a block of its own: it is saved and destroyed before the window is
        // pointed at the folder.
        TOBXML_Obszary tabela(nullptr, katalog);
        std::int32_t id = 101;
        for (const Przyklad &p : przyklady) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = id;
            r->IDSRV = id;
            r->L1 = 1;
            r->NZ = QString::fromUtf8(p.nazwa);
            r->K1 = QString::fromUtf8(p.k1);
            r->K2 = QString::fromUtf8(p.k2);
            r->K3 = QString::fromUtf8(p.k3);
            r->B1 = p.strefa ? 1 : 0;
            // The place follows from the ID, so the triangles do not overlap: ID 101 starts at x
            // 21020000 and y 52510000, and the next, 104, lies 60000 and 30000 further, more than
            // the 12000 by 11000 a triangle takes.
            const std::int32_t x = 19000000 + id * 20000, y = 51500000 + id * 10000;
            r->WW = {{x, y}, {x + 12000, y + 3000}, {x + 9000, y + 11000}};
            id += 3;
            tabela.Dodaj(std::move(r));
        }
        tabela.Zapisz();
    }
    auto *w = new TOWyborObszarow();
    w->Logika.Folder = katalog;
    if (wielokrotny) {
        w->Logika.Tryb = 'W';
        // IDs run from 101 in steps of 3, so these are the second, third and seventh examples.
        // Changing the list or the step means choosing them again.
        w->Logika.Wybrane = {104, 107, 119};
    } else {
        w->Logika.Tryb = 'P';
        w->Logika.PokazWyboryWyjatkowe = true;
    }
    w->Przygotuj();
    // Set after Przygotuj, which has the rows loaded; row 3 must exist by then.
    if (!wielokrotny)
        w->Logika.UstawBiezacyWiersz(3);
    // Called directly so that the grid shows the current row chosen above.
    w->Logika.WierszeZmienione();
    return w;
}

} // namespace

void registerAreaPickerShots()
{
    // Both variants use the same example folder, and each call writes the table again.
    registerShot(QStringLiteral("TOWyborObszarow"), [] { return oknoShot(true); });
    registerShot(QStringLiteral("TOWyborObszarow_Pojedynczy"), [] { return oknoShot(false); });
}
