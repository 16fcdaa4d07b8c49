/*
 * Edits one route plan: its name, colours, kind and checkpoints, with commands for saving,
 * exchange with the server, the map and the synchronisation list. The logic object owns the plan
 * and its rules, while the window passes each user action to it and then calls Odswiez(), which
 * copies the logic's state back to the controls. In the other direction the logic asks for dialogs
 * through the hooks set in ustawHaki(). Showing the window loads the plan, applies the read-only
 * mode and refreshes, in that order.
 */
#include "planning/ui/PlanyTras_Def.h"

#include "core/ui/DialogLayout.h"
#include "planning/ui/PlanyTrasDef_ListaSynchro.h"
#include "planning/ui/PlanyTras_DefCheckpoint.h"
#include "planning/ui/PlanyTras_DefCheckpointWTK.h"
#include "planning/ui/PlanyTras_DefTrasaMapa.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"
#include "tables/BXML_Obszary.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;

// The checkpoint grid: the working list of the logic, one row per item (one empty row for an
// empty list); the delegate draws the cells as the logic gives them.
class TModelCheckpointowPlanu : public QAbstractTableModel
{
public:
    explicit TModelCheckpointowPlanu(TPlanyTras_DefLogika &l, QObject *parent)
        : QAbstractTableModel(parent)
        , m_l(l)
    {}
    int rowCount(const QModelIndex &p = {}) const override
    {
        // The logic's count includes the header row, so three checkpoints make 4 there and 3 here.
        // For the same reason cells are asked for with the row plus one.
        return p.isValid() ? 0 : m_l.LiczbaWierszy() - 1;
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // The joined text serves readers of the model; the delegate takes the separate lines from
        // Komorka() itself.
        if (role == Qt::DisplayRole)
            return m_l.Komorka(i.column(), i.row() + 1).linie.join(QLatin1Char('\n'));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return m_l.Naglowek(section);
        return {};
    }
    // A reset also clears the view's selection and current row. Whoever needs the current row has
    // to read it before the refresh, as the button handlers do by passing BiezacyWiersz() to the
    // logic first.
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    TPlanyTras_DefLogika &m_l;
};

namespace {

class DelegatKomorek : public QStyledItemDelegate
{
public:
    DelegatKomorek(TPlanyTras_DefLogika &l, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_l(l)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &i) const override
    {
        const TPlanyTras_DefLogika::TKomorka k = m_l.Komorka(i.column(), i.row() + 1);
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, QColor(toQRgb(k.tlo)));
        // A selected row keeps its own background, because the colour carries meaning, and gets a
        // dotted frame instead.
        if (option.state & QStyle::State_Selected) {
            QPen pen(QColor(0, 0, 128));
            pen.setStyle(Qt::DotLine);
            p->setPen(pen);
            // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence
            // the -1 that keeps the frame inside the cell.
            p->drawRect(r.adjusted(0, 0, -1, -1));
        }
        p->setPen(k.czerwona ? QColor(255, 0, 0) : QColor(0, 0, 0));
        const QFontMetrics fm(option.font);
        auto line = [&](const QString &t, int dy) {
            p->drawText(QRect(r.left() + 1 + 2, r.top() + dy, r.width() - 4, fm.height()),
                        Qt::AlignLeft | Qt::AlignTop,
                        fm.elidedText(t, Qt::ElideRight, r.width() - 4));
        };
        // The offsets are made for the 32 pixel row: a single line sits in the middle at 8, two
        // lines sit at 1 and 15. A third line or later ones are not drawn.
        if (k.linie.size() == 1) {
            line(k.linie[0], 8);
        } else if (k.linie.size() >= 2) {
            line(k.linie[0], 1);
            line(k.linie[1], 15);
        }
        p->restore();
    }
    // The height equals the default section size set for the grid's vertical header; the two must
    // change together with the line offsets above.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {160, 32};
    }

private:
    TPlanyTras_DefLogika &m_l;
};

// The object name is read as Latin-1 and so has to stay plain, while the caption may hold Polish
// letters.
QPushButton *przycisk(const QString &text, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(130);
    return b;
}

} // namespace

// IdPlanu and TylkoPodglad are tied to the logic's own fields, so what a caller sets on the window
// before showing it is what Logika.Pokaz() works with. Logika therefore has to be constructed
// before them.
TOPlanyTras_Def::TOPlanyTras_Def(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , Logika(folder)
    , IdPlanu(Logika.IdPlanu)
    , TylkoPodglad(Logika.TylkoPodglad)
{
    setObjectName(QStringLiteral("TOPlanyTras_Def"));
    setWindowTitle(Logika.Tytul());
    setModal(true);
    QVBoxLayout *lay = dialogBody(this, 10, 6);
    QWidget *panel = lay->parentWidget();

    auto *top = new QGridLayout();
    top->setHorizontalSpacing(6);
    Label1 = new QLabel(QStringLiteral("Nazwa:"), panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(TPlanyTras_DefLogika::kNazwa);
    // A line edit has no signal for a double click, so eventFilter() catches it and opens the plan
    // choice.
    Edit1->installEventFilter(this);
    SpeedButton1 = new QToolButton(panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz plan"));
    ImTlo = new QLabel(panel);
    ImTlo->setObjectName(QStringLiteral("ImTlo"));
    ImTlo->setToolTip(QStringLiteral("Kolor tła"));
    ImNap = new QLabel(panel);
    ImNap->setObjectName(QStringLiteral("ImNap"));
    ImNap->setToolTip(QStringLiteral("Kolor napisu"));
    // Labels have no click signal either; the filter turns a released mouse button on a swatch
    // into a colour choice.
    for (QLabel *s : {ImTlo, ImNap}) {
        s->setFixedSize(22, 22);
        s->setCursor(Qt::PointingHandCursor);
        s->installEventFilter(this);
    }
    Edit2 = new QLineEdit(panel);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit2->setFixedWidth(170);
    Edit2->setAlignment(Qt::AlignCenter);
    top->addWidget(Label1, 0, 0);
    top->addWidget(Edit1, 0, 1);
    top->addWidget(SpeedButton1, 0, 2);
    top->addWidget(ImTlo, 0, 3);
    top->addWidget(ImNap, 0, 4);
    top->addWidget(Edit2, 0, 6);
    top->setColumnStretch(1, 1);
    top->setColumnMinimumWidth(5, 12);

    cbWTK = new QCheckBox(QStringLiteral("Bez czasów (ważna kolejność, lub tylko obecność)"),
                          panel);
    cbWTK->setObjectName(QStringLiteral("cbWTK"));
    Label2 = new QLabel(QStringLiteral("Ilość dni planu:"), panel);
    eIlDni = new QLineEdit(panel);
    eIlDni->setObjectName(QStringLiteral("eIlDni"));
    eIlDni->setFixedWidth(48);
    eIlDni->setAlignment(Qt::AlignRight);
    auto *kind = new QHBoxLayout();
    kind->addWidget(cbWTK);
    kind->addSpacing(16);
    kind->addWidget(Label2);
    kind->addWidget(eIlDni);
    kind->addStretch(1);
    top->addLayout(kind, 1, 1, 1, 6);
    lay->addLayout(top);

    auto *middle = new QHBoxLayout();
    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // The model must be set before the resize mode of column 0 further down, which needs an
    // existing column.
    m_model = new TModelCheckpointowPlanu(Logika, this);
    Ekran->setModel(m_model);
    Ekran->setItemDelegate(new DelegatKomorek(Logika, this));
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(32);
    Ekran->horizontalHeader()->setFixedHeight(20);
    Ekran->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Ekran->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Ekran->horizontalHeader()->setHighlightSections(false);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    Ekran->setMinimumSize(560, 300);
    Ekran->setShowGrid(true);
    Ekran->setGridStyle(Qt::SolidLine);
    middle->addWidget(Ekran, 1);
    PopupMenu1 = new QMenu(this);
    Wstawpunkt1 = PopupMenu1->addAction(QStringLiteral("Wstaw punkt"));
    Wstawpunkt1->setObjectName(QStringLiteral("Wstawpunkt1"));

    auto *side = new QVBoxLayout();
    Button1 = przycisk(QStringLiteral("Wstaw checkpoint"), panel, "Button1");
    Button2 = przycisk(QStringLiteral("Dodaj checkpoint"), panel, "Button2");
    Button3 = przycisk(QStringLiteral("Usuń checkpoint"), panel, "Button3");
    Button12 = przycisk(QStringLiteral("Dodaj checkpointy"), panel, "Button12");
    Button5 = przycisk(QStringLiteral("Mapa"), panel, "Button5");
    for (QPushButton *b : {Button1, Button2, Button3, Button12})
        side->addWidget(b);
    side->addSpacing(12);
    side->addWidget(Button5);
    side->addStretch(1);
    Button8 = przycisk(QStringLiteral("Nowy plan"), panel, "Button8");
    Button4 = przycisk(QStringLiteral("Usuń plan"), panel, "Button4");
    side->addWidget(Button8);
    side->addWidget(Button4);
    side->addSpacing(12);
    Button9 = przycisk(QStringLiteral("Eksport na serwer"), panel, "Button9");
    Button10 = przycisk(QStringLiteral("Import z serwera"), panel, "Button10");
    Button11 = przycisk(QStringLiteral("Lista synchronizacji"), panel, "Button11");
    for (QPushButton *b : {Button9, Button10, Button11})
        side->addWidget(b);
    middle->addLayout(side);
    lay->addLayout(middle, 1);

    bZast = dialogButton(QStringLiteral("Zastosuj"), panel);
    bZast->setObjectName(QStringLiteral("bZast"));
    Button7 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button6 = dialogButton(QStringLiteral("Zamknij"), panel, true);
    Button6->setObjectName(QStringLiteral("Button6"));
    lay->addLayout(buttonRow({bZast, Button7, Button6}));
    resize(940, 560);

    // The hooks are in place before any control is connected, so no command can reach the logic
    // without its dialogs. The area name hook is not among them and can be set by the window's
    // creator.
    ustawHaki();
    // The textEdited signal fires for typing only. With textChanged, the setText() in Odswiez()
    // would come back here as a change made by the user.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        Logika.ZmienionoNazwe(t);
        Odswiez();
    });
    connect(eIlDni, &QLineEdit::textEdited, this, [this](const QString &t) {
        Logika.ZmienionoIloscDni(t);
        Odswiez();
    });
    // The clicked signal is used for the same reason: setChecked() in Odswiez() does not emit it.
    connect(cbWTK, &QCheckBox::clicked, this, [this](bool on) {
        Logika.ZmienRodzaj(on);
        Odswiez();
    });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { po(&TPlanyTras_DefLogika::WybierzPlan); });
    // Shared by the button and the popup menu. The current row is read before the refresh, which
    // resets the grid.
    auto insert = [this] {
        Logika.PrzyciskWstawCheckpoint(BiezacyWiersz());
        Odswiez();
    };
    connect(Button1, &QPushButton::clicked, this, insert);
    connect(Wstawpunkt1, &QAction::triggered, this, insert);
    connect(Button2, &QPushButton::clicked, this, [this] {
        Logika.DodajCheckpoint(-1);
        Odswiez();
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        Logika.PrzyciskUsunCheckpoint(BiezacyWiersz());
        Odswiez();
    });
    connect(Button12, &QPushButton::clicked, this,
            [this] { po(&TPlanyTras_DefLogika::DodajCheckpointy); });
    connect(Button8, &QPushButton::clicked, this,
            [this] { po(&TPlanyTras_DefLogika::PrzyciskNowyPlan); });
    connect(Button4, &QPushButton::clicked, this, [this] { po(&TPlanyTras_DefLogika::UsunPlan); });
    // The map works on the same logic, so changes made there only need a refresh here.
    connect(Button5, &QPushButton::clicked, this, [this] {
        TOPlanyTras_DefTrasaMapa::Otworz(Logika, this);
        Odswiez();
    });
    connect(Button9, &QPushButton::clicked, this,
            [this] { po(&TPlanyTras_DefLogika::EksportNaSerwer); });
    connect(Button10, &QPushButton::clicked, this,
            [this] { po(&TPlanyTras_DefLogika::ImportZSerwera); });
    connect(bZast, &QPushButton::clicked, this, [this] { po(&TPlanyTras_DefLogika::ZapiszPlan); });
    // Leaves without calling Logika.Zamknij(); the closing button below calls it before accepting.
    connect(Button7, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button6, &QPushButton::clicked, this, [this] {
        Logika.Zamknij();
        accept();
    });
    // This call takes the row counted from 0, unlike the insert and delete buttons, which pass
    // BiezacyWiersz(), counted from 1.
    connect(Ekran, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        Logika.EdytujCheckpoint(i.row());
        Odswiez();
    });
    connect(Ekran, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right click does not have to land on the current row, so the row under the cursor is
        // made current first and "Wstaw punkt" then applies to it. A click below the rows leaves
        // the current row as it was.
        const QModelIndex i = Ekran->indexAt(pos);
        if (i.isValid())
            Ekran->selectRow(i.row());
        PopupMenu1->popup(Ekran->viewport()->mapToGlobal(pos));
    });
    connect(Button11, &QPushButton::clicked, this, [this] {
        // The list works on the plan table and not on the working copy, so pending changes are
        // dealt with before it opens.
        Logika.ZastosujOczekujace();
        {
            // The inner block destroys the dialog, with its reference to the table, before the
            // logic continues with that table.
            TOPlanyTrasDef_ListaSynchro lista(Logika.Tabela, this);
            lista.exec();
        }
        Logika.PoLiscieSynchronizacji();
        // the list may have imported the shown plan: the working list, when nothing is pending,
        // takes the plan as it is now, so that a later "Zastosuj" cannot write the old one back
        if (!Logika.ZastosujWlaczony)
            Logika.WczytajPlan();
        Odswiez();
    });
    // A starting colour only; Odswiez() replaces it with the colour of the synchronisation state.
    Edit2->setStyleSheet(QStringLiteral("background-color: rgb(207,227,247);"));
}

TOPlanyTras_Def::~TOPlanyTras_Def() = default;

// Gives the logic its ways to ask the user. The lambdas hold this window as the parent of their
// dialogs, which works because the logic is a member and does not outlive it.
void TOPlanyTras_Def::ustawHaki()
{
    TPlanyTras_DefLogika::THaki &h = Logika.Haki;
    h.zapytajTekst = [this](const QString &caption, int max) {
        return TOWprowadzTekst::Zapytaj(this, caption, QString(), max);
    };
    h.wybierzZListy = [this](const QStringList &lines) {
        TOWyborZListy d(this);
        d.ListBox1->addItems(lines);
        d.exec();
        // -1 means no choice, both when the dialog was left without confirming and when no line
        // was current. Otherwise the result is the line's position from 0.
        if (d.Wynik != 1 || !d.ListBox1->currentItem())
            return -1;
        return d.ListBox1->currentRow();
    };
    h.dialogCheckpointu = [this](TPlanyTras_DefCheckpointLogika &l) {
        // The kind of the checkpoint decides the dialog: the one without time fields for
        // BezCzasow, the full one otherwise. Both work on the logic passed in, so the hook returns
        // only whether the user accepted.
        if (l.BezCzasow) {
            TOPlanyTras_DefCheckpointWTK d(l, this);
            return d.exec() == QDialog::Accepted;
        }
        TOPlanyTras_DefCheckpoint d(l, this);
        return d.exec() == QDialog::Accepted;
    };
    h.wybierzObszary = WybierzObszarySerwerowe;
    h.wybierzKolor = [this](TColor start) {
        return chooseColour(this, start);
    };
}

// Runs a logic command that takes no arguments and then refreshes, so that the controls cannot
// fall behind the logic. Commands with arguments do the same by hand in their handlers.
void TOPlanyTras_Def::po(void (TPlanyTras_DefLogika::*operacja)())
{
    (Logika.*operacja)();
    Odswiez();
}

// Counts rows from 1, as the logic's grid does with its header as row 0: the third checkpoint
// gives 3. Without a current row, as after each refresh, the answer is 1, the first row.
int TOPlanyTras_Def::BiezacyWiersz() const
{
    const QModelIndex i = Ekran->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

void TOPlanyTras_Def::malujProbke(QLabel *swatch, TColor colour)
{
    // The pixmap takes the label's size, so the label needs its fixed size before the first
    // refresh.
    QPixmap pm(swatch->size());
    pm.fill(QColor(toQRgb(colour)));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // The frame is drawn one pixel smaller than the 22 pixel swatch, otherwise its right and
    // bottom edges would fall outside the pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    swatch->setPixmap(pm);
}

void TOPlanyTras_Def::Odswiez()
{
    m_odswiezanie = true;
    const TPlanyTras_DefLogika &l = Logika;
    // Written only when the text differs: setText() moves the cursor to the end, which would
    // disturb typing in the middle of the name, since each keystroke leads here.
    if (Edit1->text() != l.Nazwa)
        Edit1->setText(l.Nazwa);
    Edit1->setStyleSheet(
            QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
                    .arg(QColor(toQRgb(l.KolorTla)).name(), QColor(toQRgb(l.KolorNapisu)).name()));
    malujProbke(ImTlo, l.KolorTla);
    malujProbke(ImNap, l.KolorNapisu);
    cbWTK->setChecked(l.BezCzasow);
    // Guarded like the name, to keep the cursor in place while the number is typed.
    if (eIlDni->text() != l.IloscDni)
        eIlDni->setText(l.IloscDni);
    Label2->setEnabled(l.BezCzasow);
    // The number of days can be edited only for a plan without times, and never in read-only mode.
    eIlDni->setEnabled(l.BezCzasow && !l.TylkoPodglad);
    Button12->setEnabled(l.DodajCheckpointyWlaczony());
    // Editing needs both a plan that allows it and a window that is not read-only; either one
    // alone disables these buttons.
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setEnabled(l.PrzyciskiPlanuWlaczone && !l.TylkoPodglad);
    // the map shows the plan, also read-only
    Button5->setEnabled(l.PrzyciskiPlanuWlaczone);
    bZast->setEnabled(l.ZastosujWlaczony && !l.TylkoPodglad);
    Edit2->setText(l.StanSynchronizacji);
    Edit2->setStyleSheet(QStringLiteral("background-color: %1;")
                                 .arg(QColor(toQRgb(l.KolorStanuSynchronizacji)).name()));
    // the design widths hold the allowance lines in the design font; a wider font widens them
    const double scale = std::max(1.0, Ekran->fontMetrics().horizontalAdvance(
                                               QStringLiteral("Dopuszczalne spóźnienie: 30"))
                                               / 140.0);
    // The scale compares the sample text with 140 pixels and never falls below 1. A text of 210
    // pixels gives 1.5, so a design width of 100 becomes 150, while a narrower font keeps 100.
    Ekran->setColumnWidth(1, int(l.SzerokoscKol1 * scale));
    Ekran->setColumnWidth(2, int(l.SzerokoscKol2 * scale));
    m_model->odswiez();
    m_odswiezanie = false;
}

// Hides the commands that change, save or exchange plans and leaves the map and the closing
// button. Hiding matters besides disabling, because the Odswiez() that follows sets the enabled
// state of several of these buttons again. Nothing here shows them again, so a window that was
// once read-only stays reduced.
void TOPlanyTras_Def::trybPodgladu()
{
    if (!Logika.TylkoPodglad)
        return;
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button7, Button12, bZast, Button8,
                           Button9, Button10, Button11}) {
        b->setEnabled(false);
        b->hide();
    }
    Wstawpunkt1->setEnabled(false);
    cbWTK->setEnabled(false);
}

// The order matters: Pokaz() readies the logic's state, the read-only mode is then taken from it,
// and the refresh comes last to show the result.
void TOPlanyTras_Def::Przygotuj()
{
    Logika.Pokaz();
    trybPodgladu();
    Odswiez();
}

void TOPlanyTras_Def::showEvent(QShowEvent *event)
{
    // Done before the base handler, so the window already holds its plan when it is first painted.
    // A caller who has run Przygotuj() beforehand gets it run a second time.
    Przygotuj();
    QDialog::showEvent(event);
}

bool TOPlanyTras_Def::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == Edit1) {
        po(&TPlanyTras_DefLogika::WybierzPlan);
        // Returning true ends the event here, so the line edit does not also select the word under
        // the cursor.
        return true;
    }
    // The colour choice starts on the release, so the swatch has no button press pending when the
    // dialog opens.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ImTlo) {
            po(&TPlanyTras_DefLogika::WybierzKolorTla);
            return true;
        }
        if (watched == ImNap) {
            po(&TPlanyTras_DefLogika::WybierzKolorNapisu);
            return true;
        }
    }
    // Events not handled above go on to the base class and reach their control as usual.
    return QDialog::eventFilter(watched, event);
}

// Lets the user pick areas, taking and returning server ids in the same vector. The result is
// false when the choice was not confirmed, and ids is then left as it was.
bool WybierzObszarySerwerowe(std::vector<std::int32_t> &ids)
{
    // the picker marks areas by their own ids; checkpoints keep server ids
    TOBXML_Obszary areas;
    // Read anew for each call, as both translations, to the picker's ids and back, look the areas
    // up in this table.
    areas.Wczytaj();
    TOWyborObszarow *w = OWyborObszarow();
    w->Logika.Tryb = 'W';
    w->Logika.RodzajObszarow = 1;
    w->Logika.PokazWyboryWyjatkowe = false;
    w->Logika.Obszar = true;
    w->Logika.Strefa = true;
    // The marks are emptied before the given areas are added, so an earlier use of the picker
    // leaves nothing behind.
    w->Logika.WyczyscWybrane();
    // A server id the table does not hold has no area to mark and is passed over, so it is also
    // missing from a confirmed result.
    for (std::int32_t id : ids)
        if (const TRekObszary *a = areas.ObszarWgIdSerwera(id))
            w->Logika.Wybrane.push_back(a->ID);
    w->Pokaz();
    if (w->Logika.Wynik <= 0)
        return false;
    // Cleared only now, after the choice is confirmed, because a cancelled choice must keep the
    // caller's list.
    ids.clear();
    // An area with no positive server id cannot be stored in a checkpoint and is dropped: with
    // IDSRV 0 it is left out even though the user marked it. The result can therefore be true with
    // an empty list.
    for (std::int32_t id : w->Logika.Wybrane)
        if (const TRekObszary *a = areas.ObszarWgId(id); a && a->IDSRV > 0)
            ids.push_back(a->IDSRV);
    return true;
}
