/*
 * Shows a vehicle's plans for a range of dates in three columns: the plans, the areas visited
 * under the selected plan and those not visited. The window gathers the vehicle and the dates into
 * Logika, which does the computing and leaves its results in Linie, Wybrany and Widok; the window
 * only copies these into its controls. "Wyznacz" computes and refills everything, while choosing
 * another plan refills just the two right-hand columns and the summaries. One instance at a time
 * is kept in the global pointer.
 */
#include "planning/ui/Ovrum_Zlec1.h"

#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

// Set when the window's command first runs and cleared by the destructor; null means that no
// window exists.
TOOvrum_Zlec1 *OOvrum_Zlec1 = nullptr;

namespace {

// The visited grid's cell: the area, the first entry with the number of visits, the stop time,
// at 1, 16 and 31 pixels from the cell's top.
class TKomorkaOdwiedzonegoOvrum : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Three text lines of 15 pixels starting at 1, 16 and 31 end at 45, and the separator takes
    // pixel 46, which makes 47. Changing the line height means changing this as well.
    static constexpr int kWysokosc = 47;

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The font and pen set below must not leak into the next cell, so the painter's state is
        // saved here and restored at the end.
        p->save();
        p->fillRect(option.rect, selected ? option.palette.highlight()
                                          : (index.row() % 2 ? QColor(246, 246, 250)
                                                             : option.palette.base().color()));
        p->setPen(selected ? option.palette.highlightedText().color()
                           : option.palette.text().color());
        // The item's text is the three lines joined by line feeds in pokazPlan(). Fewer lines
        // leave the lower part blank, and lines past the third are not drawn.
        const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
        const int left = option.rect.left() + 1, top = option.rect.top() + 1;
        QFont bold = option.font;
        bold.setBold(true);
        for (int i = 0; i < lines.size() && i < 3; ++i) {
            p->setFont(i == 0 ? bold : option.font);
            p->drawText(QRect(left + 2, top + 15 * i, option.rect.width() - 4, 15),
                        Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        }
        p->setPen(QColor(220, 220, 228));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the height is forced; the width still comes from the text.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kWysokosc};
    }
};

QLabel *wartoscOvrum(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    return l;
}

} // namespace

// The hooks for choosing and describing a vehicle get their defaults here and can be replaced
// afterwards; the date fields start with the current week up to now. Nothing is computed until
// "Wyznacz" is pressed.
TOOvrum_Zlec1::TOOvrum_Zlec1(QWidget *parent, const QString &folder, TOvrum_Zlec1Logika::THaki haki)
    : QWidget(parent, Qt::Window)
    , Logika(folder, std::move(haki))
{
    setObjectName(QStringLiteral("OOvrum_Zlec1"));
    setWindowTitle(QStringLiteral("Ovrum - zlecenia"));
    resize(1000, 560);

    WybierzPojazd = [] {
        // Without the selection window the answer is 0, which ePojazdClick() takes as no choice
        // made.
        if (!OWyborPojazdow2)
            return std::int32_t(0);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);
    auto *top = new QHBoxLayout;
    root->addLayout(top);
    top->addWidget(new QLabel(QStringLiteral("Pojazd:"), this));
    ePojazd = new QLineEdit(QStringLiteral("Wybierz pojazd"), this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setMinimumWidth(220);
    // The field is read-only and serves as a button: eventFilter() catches the mouse press on it.
    ePojazd->installEventFilter(this);
    top->addWidget(ePojazd);
    top->addSpacing(10);
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    for (QWidget *d : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eDoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    top->addWidget(new QLabel(QStringLiteral("Od:"), this));
    top->addWidget(eOdD);
    top->addWidget(new QLabel(QStringLiteral("Do:"), this));
    top->addWidget(eDoD);
    top->addStretch(1);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setMinimumWidth(90);
    bWyznacz->setDefault(true);
    connect(bWyznacz, &QPushButton::clicked, this, &TOOvrum_Zlec1::bWyznaczClick);
    top->addWidget(bWyznacz);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    root->addLayout(columns, 1);
    // Builds one column, with a caption, a list and a summary box beneath, and stores the new
    // widgets through the references passed in. The equal stretch gives the three columns the same
    // share of the width. The box's grid is returned for row() to fill.
    const auto column = [&](QLabel *&label, const QString &caption, QListWidget *&list,
                            const char *name, QGroupBox *&box, const QString &boxCaption) {
        auto *v = new QVBoxLayout;
        v->setSpacing(3);
        label = new QLabel(caption, this);
        v->addWidget(label);
        list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(name));
        v->addWidget(list, 1);
        box = new QGroupBox(boxCaption, this);
        v->addWidget(box);
        columns->addLayout(v, 1);
        auto *g = new QGridLayout(box);
        g->setContentsMargins(8, 6, 8, 6);
        g->setVerticalSpacing(3);
        return g;
    };
    // Appends a caption and its value below the rows already there. An empty grid already counts
    // one row, so the first pair lands in row 1 and row 0 stays empty: the three pairs of the
    // middle box take rows 1 to 3. Adding the widgets to the grid also makes the box their parent.
    const auto row = [](QGridLayout *g, QLabel *&label, const QString &text, QLabel *value) {
        label = new QLabel(text);
        const int r = g->rowCount();
        g->addWidget(label, r, 0);
        g->addWidget(value, r, 1);
    };
    QGridLayout *g1 = column(Label1, QStringLiteral("Lista planów:"), Ekran, "Ekran", GroupBox1,
                             QStringLiteral("Podsumowanie planu: "));
    row(g1, Label4, QStringLiteral("Zaplanowanych odwiedzin:"),
        lIlOdwiedzin = wartoscOvrum(this, "lIlOdwiedzin"));
    row(g1, Label5, QStringLiteral("Przesłany do serwera:"),
        lDataPrzeslania = wartoscOvrum(this, "lDataPrzeslania"));
    QGridLayout *g2 = column(Label2, QStringLiteral("Odwiedzone:"), eOdw, "eOdw", GroupBox2,
                             QStringLiteral("Podsumowanie: "));
    row(g2, Label6, QStringLiteral("Odwiedzonych obszarów:"),
        lIlOdw = wartoscOvrum(this, "lIlOdw"));
    row(g2, Label7, QStringLiteral("Całkowity czas postoju:"),
        lTPost = wartoscOvrum(this, "lTPost"));
    row(g2, Label8, QStringLiteral("Średni czas postoju:"),
        lTPostSred = wartoscOvrum(this, "lTPostSred"));
    QGridLayout *g3 = column(Label3, QStringLiteral("Nieodwiedzone:"), eNieodw, "eNieodw",
                             GroupBox3, QStringLiteral("Podsumowanie: "));
    row(g3, Label12, QStringLiteral("Nieodwiedzonych obszarów:"),
        LIlNieodw = wartoscOvrum(this, "LIlNieodw"));
    // the three boxes end level: the short one is padded
    g1->setRowStretch(g1->rowCount(), 1);
    // The stretch goes to the row after the last one used, here row 2, so the spare height gathers
    // below the text instead of spreading it out.
    g3->setRowStretch(g3->rowCount(), 1);
    for (QGroupBox *b : {GroupBox1, GroupBox2, GroupBox3})
        b->setMinimumHeight(96);
    eOdw->setItemDelegate(new TKomorkaOdwiedzonegoOvrum(eOdw));
    // Every cell has the delegate's fixed height, so the list need not measure each item.
    eOdw->setUniformItemSizes(true);
    connect(Ekran, &QListWidget::currentRowChanged, this, &TOOvrum_Zlec1::EkranClick);

    // The whole part of the date value is the day; rounding down drops any time, so the range
    // starts at midnight.
    eOdD->UstawDate(std::floor(PomoceEV::PoczatekTygodnia()));
    eDoD->UstawDate(velmo::now());
}

TOOvrum_Zlec1::~TOOvrum_Zlec1()
{
    // Only the instance the global points to clears it. After that the command builds a new window
    // instead of returning a dangling pointer.
    if (OOvrum_Zlec1 == this)
        OOvrum_Zlec1 = nullptr;
}

// Stores the vehicle for the next computation and shows its name; the lists keep the earlier
// result until "Wyznacz" is pressed. An id of 0 or below leaves the former vehicle in place.
void TOOvrum_Zlec1::ePojazdClick()
{
    const std::int32_t id = WybierzPojazd ? WybierzPojazd() : 0;
    if (id <= 0)
        return;
    Logika.IdPojazdu = id;
    Logika.SNPojazdu = SNPojazdu ? SNPojazdu(id) : 0;
    // With no name hook set, the id itself is shown, so vehicle 57 appears as "57".
    ePojazd->setText(NazwaPojazdu ? NazwaPojazdu(id) : QString::number(id));
}

void TOOvrum_Zlec1::bWyznaczClick()
{
    // A disabled button sends no clicks, so this check serves direct calls of the method made
    // while a computation runs.
    if (!bWyznacz->isEnabled())
        return;
    bWyznacz->setEnabled(false);
    Logika.Od = eOdD->PobierzDate();
    Logika.Do = eDoD->PobierzDate();
    // the import and the events' download wait for the server in local loops: the window stays
    // painted, the button keeps a second press out and the cursor tells the wait
    Robocze::KursorCzekaj();
    Logika.Wyznacz();
    Robocze::KursorDomyslny();
    bWyznacz->setEnabled(true);
    // Comes last because the lists are filled from what Wyznacz() left in Logika.
    Odswiez();
}

void TOOvrum_Zlec1::EkranClick(int linia)
{
    // The list reports row -1 when nothing is current, and the plan already on view needs no
    // second pass.
    if (linia < 0 || linia == Logika.Wybrany)
        return;
    // Has to run before pokazPlan(), which reads only Logika.Widok and knows nothing of the row.
    Logika.PokazPlan(linia);
    pokazPlan();
}

void TOOvrum_Zlec1::Odswiez()
{
    {
        // Clearing and refilling move the current row, and each move would call EkranClick(). Only
        // the list widget's own signals are held back, so the view still follows its model; the
        // block ends with the scope.
        const QSignalBlocker block(Ekran);
        Ekran->clear();
        Ekran->addItems(Logika.Linie);
        Ekran->setCurrentRow(Logika.Wybrany);
    }
    pokazPlan();
}

// Replaces the contents of the visited and unvisited lists and the six summary values with those
// in Logika.Widok. It does not touch the plan list, so it can be called from that list's own
// signal.
void TOOvrum_Zlec1::pokazPlan()
{
    const Ovrum_Zlec1::TWidokPlanu &w = Logika.Widok;
    eOdw->clear();
    // The points are only read here: their text is copied into the items, so the list keeps no
    // pointer into Logika.
    for (const TRekOvrumPunkt *p : w.Odwiedzone) {
        const auto lines = Ovrum_Zlec1::LinieKomorki(*p);
        eOdw->addItem(lines[0] + QLatin1Char('\n') + lines[1] + QLatin1Char('\n') + lines[2]);
    }
    eNieodw->clear();
    eNieodw->addItems(w.Nieodwiedzone);
    lIlOdwiedzin->setText(w.IlOdwiedzin);
    lDataPrzeslania->setText(w.DataPrzeslania);
    lIlOdw->setText(w.IlOdw);
    lTPost->setText(w.TPost);
    lTPostSred->setText(w.TPostSred);
    LIlNieodw->setText(w.IlNieodw);
    eOdw->viewport()->update();
}

bool TOOvrum_Zlec1::eventFilter(QObject *watched, QEvent *event)
{
    // A press of any mouse button opens the vehicle choice. Returning true stops the press there,
    // so the edit field does not start a text selection with it.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonPress) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOOvrum_Zlec1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed only when the program shows the window; one restored by the window system stays where
    // the user left it.
    if (!event->spontaneous())
        velmo::placeUnderMainWindow(this);
}

namespace velmo {

void registerPartnerPlansWindow()
{
    // The window is made on the first call and handed back on later ones, so the vehicle, dates
    // and lists survive closing as long as the object lives. The owner counts only at creation,
    // when it becomes the parent and so deletes the window along with itself.
    registerCommandWindow(QStringLiteral("TOOvrum_Zlec1"), [](QWidget *owner) -> QWidget * {
        if (!OOvrum_Zlec1)
            OOvrum_Zlec1 = new TOOvrum_Zlec1(owner);
        return OOvrum_Zlec1;
    });
}

} // namespace velmo
