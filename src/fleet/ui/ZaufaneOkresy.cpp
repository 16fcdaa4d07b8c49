/*
 * Builds two windows: one that runs an operation on the picked vehicles' events for a period, and
 * a table dialog that shows day by day what has been done. The main window keeps no job state of
 * its own: a click hands the dates and mode to Logika, a timer advances it through Takt, and
 * pokazStan copies the result to the button, the progress bar and the timer. "Sprawdź" fetches
 * rows from Logika, shows the dialog modally and then reads its Wynik. A non-empty Wynik replaces
 * Logika.Wybrane, which later operations use.
 */
#include "fleet/ui/ZaufaneOkresy.h"

#include "core/DateTime.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Paints the check table's cells: the header row and the two name columns on red gradients in
// white, "Arch" and "Tmp" on their yellows, the rest black on white.
class ZaufaneKomorkiDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole cell without calling the base class, so no standard selection or focus look
    // appears. The row test comes first, which keeps row 0 in header colours whatever its text is.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        const QRect r = opt.rect;
        const QString t = i.data().toString();
        QColor tlo = Qt::white, tekst = Qt::black;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        bool gradient = false;
        if (i.row() == 0) {
            g.setColorAt(0, QColor(199, 0, 66));
            g.setColorAt(1, QColor(242, 0, 71));
            gradient = true;
        } else if (i.column() < 2) {
            // Selection shows as a darker red in the two name columns; a selected day cell keeps
            // its usual colour.
            const bool wybrana = opt.state & QStyle::State_Selected;
            g.setColorAt(0, wybrana ? QColor(159, 20, 36) : QColor(199, 50, 66));
            g.setColorAt(1, wybrana ? QColor(202, 20, 31) : QColor(242, 50, 71));
            gradient = true;
        } else if (t == QLatin1String("Arch")) {
            tlo = QColor(250, 250, 0);
        } else if (t == QLatin1String("Tmp")) {
            tlo = QColor(200, 200, 50);
        }
        if (gradient) {
            p->fillRect(r, g);
            tekst = Qt::white;
        } else {
            p->fillRect(r, tlo);
        }
        // The table's own grid is switched off, so each cell draws its right and bottom edge here,
        // after the fill that would cover them.
        p->setPen(QColor(210, 210, 210));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->setPen(tekst);
        p->drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, t);
    }
};

} // namespace

// Row 0 of the given rows is the heading and the later rows are vehicles. Table row r is
// m_wiersze[r], and Button2Click relies on that match when it passes row numbers on.
TOTrustedRAWManage_TabCheck::TOTrustedRAWManage_TabCheck(std::vector<TRekTRMTC> wiersze,
                                                         QWidget *parent)
    : QDialog(parent)
    , m_wiersze(std::move(wiersze))
{
    setObjectName(QStringLiteral("OTrustedRAWManage_TabCheck"));
    setWindowTitle(QStringLiteral("Okresy zaufane"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 3);
    Ekran = new QTableWidget(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A contiguous selection forms one block, which is why Button2Click needs just the first
    // selected range.
    Ekran->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Ekran->setShowGrid(false);
    // The table does not take ownership of a delegate; passing it as the parent is what frees the
    // delegate.
    Ekran->setItemDelegate(new ZaufaneKomorkiDelegate(Ekran));
    Ekran->verticalHeader()->setDefaultSectionSize(20);
    l->addWidget(Ekran, 1);
    auto *b = new QHBoxLayout;
    b->setContentsMargins(6, 0, 6, 0);
    Button1 = new QPushButton(QStringLiteral("Wybierz wszystkie"), this);
    Button2 = new QPushButton(QStringLiteral("Wybierz zaznaczone"), this);
    Button3 = new QPushButton(QStringLiteral("Zamknij"), this);
    b->addWidget(Button1);
    b->addWidget(Button2);
    b->addStretch(1);
    b->addWidget(Button3);
    l->addLayout(b);
    connect(Button1, &QPushButton::clicked, this, &TOTrustedRAWManage_TabCheck::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOTrustedRAWManage_TabCheck::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOTrustedRAWManage_TabCheck::Button3Click);

    Wynik.clear();
    if (!m_wiersze.empty()) {
        // The heading row sets the width: 8 days there give 10 columns. A longer row is cut to
        // that by the loop below, and a shorter one leaves its last cells without items.
        const int kolumny = int(m_wiersze[0].Dni.size()) + 2;
        Ekran->setColumnCount(kolumny);
        Ekran->setRowCount(int(m_wiersze.size()));
        Ekran->horizontalHeader()->setDefaultSectionSize(35);
        Ekran->setColumnWidth(0, 120);
        Ekran->setColumnWidth(1, 100);
        for (int r = 0; r < int(m_wiersze.size()); ++r) {
            const TRekTRMTC &w = m_wiersze[std::size_t(r)];
            Ekran->setItem(r, 0, new QTableWidgetItem(w.Nazwa));
            Ekran->setItem(r, 1, new QTableWidgetItem(w.Kategoria));
            for (int d = 0; d < w.Dni.size() && d + 2 < kolumny; ++d) {
                QString t = w.Dni[d];
                // The heading row is exempt, so a heading that happens to read "A" or "U" is shown
                // as it is. The replaced texts are also what the delegate compares to choose the
                // yellows.
                if (r > 0 && t == QLatin1String("A"))
                    t = QStringLiteral("Arch");
                else if (r > 0 && t == QLatin1String("U"))
                    t = QStringLiteral("Tmp");
                Ekran->setItem(r, d + 2, new QTableWidgetItem(t));
            }
        }
    }
    resize(900, 400);
}

// Replaces the size set in the constructor each time the dialog is shown under a visible main
// window; with no such window that size stays.
void TOTrustedRAWManage_TabCheck::showEvent(QShowEvent *event)
{
    // directly below the main window, with its left and width, down to the work area's bottom
    if (QWidget *glowne = parentWidget() ? parentWidget()->window() : nullptr;
        glowne && glowne->isVisible()) {
        const QRect g = glowne->frameGeometry();
        const QRect praca = glowne->screen() ? glowne->screen()->availableGeometry() : QRect();
        // With the main window's bottom at 599 and the work area's at 1079 the height is 480,
        // filling rows 600 to 1079. Less than 200 left still gives 200, and the dialog then
        // reaches below the work area.
        const int wys = praca.isValid() ? std::max(200, praca.bottom() - g.bottom()) : height();
        setGeometry(g.left(), g.bottom() + 1, g.width(), wys);
    }
    QDialog::showEvent(event);
}

// Works from the stored rows and ignores the selection.
void TOTrustedRAWManage_TabCheck::Button1Click()
{
    Wynik = TZaufaneOkresyLogika::WszystkieZTabeli(m_wiersze);
    accept();
}

// With nothing selected the dialog still closes as accepted, but Wynik is empty and the main
// window keeps its vehicles. The range may include heading row 0, as the row numbers are passed on
// unchanged.
void TOTrustedRAWManage_TabCheck::Button2Click()
{
    const auto zakresy = Ekran->selectedRanges();
    Wynik.clear();
    if (!zakresy.isEmpty())
        Wynik = TZaufaneOkresyLogika::ZaznaczoneZTabeli(m_wiersze, zakresy.first().topRow(),
                                                        zakresy.first().bottomRow());
    accept();
}

// An empty Wynik is the sign for "no change"; the main window looks at it and not at the dialog's
// result code.
void TOTrustedRAWManage_TabCheck::Button3Click()
{
    Wynik.clear();
    reject();
}

// The two function members get their defaults first and can be replaced after construction. The
// timer is only set up here; pokazStan starts it once Logika asks for it.
TOTrustedRAWMagane::TOTrustedRAWMagane(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OTrustedRAWMagane"));
    setWindowTitle(QStringLiteral("Zaufane okresy zdarzeń"));
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        return velmo::wybierzPojazdyWspolne(obecne);
    };
    PokazTabele = [](TOTrustedRAWManage_TabCheck &t) {
        t.exec();
    };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    Button1 = new QPushButton(QStringLiteral("Wybierz pojazdy"), this);
    l->addWidget(Button1);
    auto *okres = new QHBoxLayout;
    okres->addWidget(new QLabel(QStringLiteral("Okres:"), this));
    eOdD = new TWprowadzDate(this);
    eDoD = new TWprowadzDate(this);
    // The fraction of the day is dropped, so the period runs between whole days: a value of
    // 46000.75 gives 45993 to 46000.
    const TDateTime dzis = std::floor(velmo::today());
    eOdD->UstawDate(dzis - 7);
    eDoD->UstawDate(dzis);
    okres->addWidget(eOdD);
    okres->addWidget(new QLabel(QStringLiteral("-"), this));
    okres->addWidget(eDoD);
    okres->addStretch(1);
    l->addLayout(okres);
    pb = new QProgressBar(this);
    pb->setTextVisible(false);
    pb->setValue(0);
    l->addWidget(pb);
    auto *g = new QGroupBox(QStringLiteral("Operacja: "), this);
    auto *lg = new QVBoxLayout(g);
    rbArchiwum = new QRadioButton(QStringLiteral("Utwórz archiwum"), g);
    rbUsunTmp = new QRadioButton(QStringLiteral("Usuń tymczasowo"), g);
    rbPrzywroc = new QRadioButton(QStringLiteral("Przywróć usunięte tymczasowo"), g);
    rbUsun = new QRadioButton(QStringLiteral("Usuń"), g);
    rbArchiwum->setChecked(true);
    for (QRadioButton *rb : {rbArchiwum, rbUsunTmp, rbPrzywroc, rbUsun})
        lg->addWidget(rb);
    l->addWidget(g);
    auto *b = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("START"), this);
    Button3 = new QPushButton(QStringLiteral("Sprawdź"), this);
    b->addWidget(Button2);
    b->addStretch(1);
    b->addWidget(Button3);
    l->addLayout(b);
    l->addStretch(1);
    resize(340, 300);

    Timer1.setInterval(TZaufaneOkresyLogika::kOkresOdpytywaniaMs);
    connect(&Timer1, &QTimer::timeout, this, &TOTrustedRAWMagane::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &TOTrustedRAWMagane::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOTrustedRAWMagane::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOTrustedRAWMagane::Button3Click);
}

// Called after each change of the job's state, since Logika does not touch the widgets itself.
void TOTrustedRAWMagane::pokazStan()
{
    Button2->setText(Logika.Przycisk);
    Button2->setEnabled(Logika.PrzyciskAktywny);
    // A range of 0 to 0 would turn Qt's bar into an endless busy indicator, so an unknown maximum
    // counts as 1.
    pb->setRange(0, std::max(Logika.PostepMax, 1));
    pb->setValue(Logika.Postep);
    // A running timer is left alone, because start() would begin its interval anew.
    if (Logika.TimerDziala && !Timer1.isActive())
        Timer1.start();
    else if (!Logika.TimerDziala)
        Timer1.stop();
}

// A cancelled choice and an empty one both leave the former vehicles in place; the button's text
// is refreshed either way.
void TOTrustedRAWMagane::Button1Click()
{
    const auto wybor = WybierzPojazdy ? WybierzPojazdy(Logika.Wybrane) : std::nullopt;
    if (wybor && !wybor->empty())
        Logika.Wybrane = *wybor;
    Button1->setText(Logika.TekstWyboru());
}

// Archiving is the mode that remains when none of the three passed buttons is checked. Start has
// to run before pokazStan, which shows the state it leaves.
void TOTrustedRAWMagane::Button2Click()
{
    const int tryb = TZaufaneOkresyLogika::Tryb(rbUsun->isChecked(), rbPrzywroc->isChecked(),
                                                rbUsunTmp->isChecked());
    Logika.Start(tryb, eOdD->PobierzDate(), eDoD->PobierzDate());
    pokazStan();
}

void TOTrustedRAWMagane::Timer1Timer()
{
    // Takt may end the job and clear TimerDziala; pokazStan then stops this timer.
    Logika.Takt();
    pokazStan();
}

// The wait cursor is taken off before the early return and before the dialog opens, otherwise it
// would stay over the whole program.
void TOTrustedRAWMagane::Button3Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto wiersze = Logika.Sprawdz(eOdD->PobierzDate(), eDoD->PobierzDate());
    QApplication::restoreOverrideCursor();
    if (!wiersze)
        return;
    // The dialog lives on the stack, so PokazTabele must return only when the choice is made and
    // Wynik has to be read before this method ends.
    TOTrustedRAWManage_TabCheck t(*wiersze, this);
    PokazTabele(t);
    if (!t.Wynik.empty()) {
        Logika.Wybrane = t.Wynik;
        Button1->setText(Logika.TekstWyboru());
    }
}

namespace velmo {

// Makes the window available under its command name; each call of the factory builds a new one
// with the given owner as parent.
void registerTrustedPeriodsWindow()
{
    registerCommandWindow(QStringLiteral("TOTrustedRAWMagane"), [](QWidget *owner) -> QWidget * {
        return new TOTrustedRAWMagane(owner);
    });
}

} // namespace velmo
