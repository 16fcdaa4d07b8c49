/*
 * Steers the server's recalculation of chosen vehicles and months, while the queue, the log and
 * the rules of a run live in Logika. The handlers of the buttons first copy the controls into
 * Logika with przejmijKontrolki and then call one of its operations; pokazStan goes the other way
 * and also starts or stops Timer1 as Logika asks. While the timer runs, its ticks carry the work
 * forward without rereading the period or the operations. The two check buttons put the lines they
 * get into a list window, which is the program's own if there is one.
 */
#include "fleet/ui/PrzeliczanieDanych.h"

#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "fleet/ui/TestMemo2.h"
#include "platform/ProgramFolder.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Called from the initializer list, because Logika needs its folder before the constructor's body
// runs.
QString przeliczOkno_Katalog(const QString &k)
{
    return k.isEmpty() ? velmo::programPath(QString()) : k;
}

} // namespace

TOTechPrzeliczStyleJazdy::TOTechPrzeliczStyleJazdy(QWidget *parent, const QString &katalog)
    : QWidget(parent, Qt::Window)
    , Logika(przeliczOkno_Katalog(katalog))
{
    setObjectName(QStringLiteral("OTechPrzeliczStyleJazdy"));
    setWindowTitle(QStringLiteral("Przeliczanie danych"));
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        return velmo::wybierzPojazdyWspolne(obecne);
    };
    // Without the vehicle cache the id itself serves as the name, so vehicle 17 shows as "17".
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };

    auto *glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(8, 8, 8, 8);
    glowny->setSpacing(6);

    auto *wiersz1 = new QHBoxLayout;
    ePojazd = new QLineEdit(this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setText(QStringLiteral("Wybierz pojazdy"));
    ePojazd->setCursor(Qt::PointingHandCursor);
    // QLineEdit has no signal for a click, so eventFilter catches the mouse release and opens the
    // picker.
    ePojazd->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("Start"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumWidth(90);
    wiersz1->addWidget(new QLabel(QStringLiteral("Pojazdy:"), this));
    wiersz1->addWidget(ePojazd, 1);
    wiersz1->addWidget(Button1);
    glowny->addLayout(wiersz1);

    auto *wiersz2 = new QHBoxLayout;
    auto *gOperacje = new QGroupBox(QStringLiteral("Operacje: "), this);
    auto *lo = new QVBoxLayout(gOperacje);
    cbMeta = new QCheckBox(QStringLiteral("Przelicz metadane"), gOperacje);
    cbStyle = new QCheckBox(QStringLiteral("Przelicz style jazdy (Tervik)"), gOperacje);
    cbTrusted = new QCheckBox(QStringLiteral("Zablokuj klientom możliwość przeliczeń tego okresu"),
                              gOperacje);
    lo->addWidget(cbMeta);
    lo->addWidget(cbStyle);
    lo->addWidget(cbTrusted);
    wiersz2->addWidget(gOperacje, 1);

    auto *gOkres = new QGroupBox(QStringLiteral("Okres: "), this);
    auto *lk = new QGridLayout(gOkres);
    cbRok = new QComboBox(gOkres);
    cbRok->setObjectName(QStringLiteral("cbRok"));
    // Logika keeps the index in this list, not the year itself, so the list must come from the
    // same Lata call that Logika's index refers to.
    cbRok->addItems(TPrzeliczanieDanychLogika::Lata(velmo::decodeDateTime(velmo::today()).year));
    cbMiesOd = new QComboBox(gOkres);
    cbMiesOd->setObjectName(QStringLiteral("cbMiesOd"));
    cbMiesDo = new QComboBox(gOkres);
    cbMiesDo->setObjectName(QStringLiteral("cbMiesDo"));
    // The index is the month less one: March is shown as 3 and handed to Logika as 2.
    for (int m = 1; m <= 12; ++m) {
        cbMiesOd->addItem(QString::number(m));
        cbMiesDo->addItem(QString::number(m));
    }
    Button4 = new QPushButton(QStringLiteral("Sprawdź"), gOkres);
    Button5 = new QPushButton(QStringLiteral("Sprawdź sumy"), gOkres);
    lk->addWidget(new QLabel(QStringLiteral("Rok:"), gOkres), 0, 0);
    lk->addWidget(cbRok, 0, 1);
    lk->addWidget(new QLabel(QStringLiteral("Miesiące:"), gOkres), 1, 0);
    auto *lm = new QHBoxLayout;
    lm->addWidget(cbMiesOd);
    lm->addWidget(new QLabel(QStringLiteral("-"), gOkres));
    lm->addWidget(cbMiesDo);
    lk->addLayout(lm, 1, 1);
    auto *lb = new QHBoxLayout;
    lb->addWidget(Button4);
    lb->addWidget(Button5);
    lk->addLayout(lb, 2, 0, 1, 2);
    wiersz2->addWidget(gOkres);
    glowny->addLayout(wiersz2);

    auto *wiersz3 = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Zablokuj klientom możliwość przeliczeń"), this);
    Button3 = new QPushButton(QStringLiteral("Odblokuj klientom możliwość przeliczeń"), this);
    eIlosc = new QLineEdit(QStringLiteral("5"), this);
    eIlosc->setObjectName(QStringLiteral("eIlosc"));
    eIlosc->setMaximumWidth(50);
    wiersz3->addWidget(Button2);
    wiersz3->addWidget(Button3);
    wiersz3->addStretch(1);
    wiersz3->addWidget(new QLabel(QStringLiteral("Pojazdów w paczce:"), this));
    wiersz3->addWidget(eIlosc);
    glowny->addLayout(wiersz3);

    auto *wiersz4 = new QHBoxLayout;
    lKolejka = new QListWidget(this);
    lKolejka->setObjectName(QStringLiteral("lKolejka"));
    lKolejka->setMaximumWidth(110);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    wiersz4->addWidget(lKolejka);
    wiersz4->addWidget(Memo1, 1);
    glowny->addLayout(wiersz4, 1);
    resize(640, 480);

    // Only the interval is set here; pokazStan starts the timer once Logika.TimerDziala is true.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TOTechPrzeliczStyleJazdy::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &TOTechPrzeliczStyleJazdy::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOTechPrzeliczStyleJazdy::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOTechPrzeliczStyleJazdy::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TOTechPrzeliczStyleJazdy::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TOTechPrzeliczStyleJazdy::Button5Click);

    // creation: the month before today, then the queue of an earlier run
    Logika.UstawMiesiacPrzed(velmo::today());
    Logika.WczytajKolejke();
    // Needed before the first click: otherwise the combo boxes would stay at their first entries,
    // and przejmijKontrolki would copy those over the month just set.
    pokazStan();
}

// Nothing is freed by hand: the widgets and m_lista are children of this window, and Timer1 is a
// member.
TOTechPrzeliczStyleJazdy::~TOTechPrzeliczStyleJazdy() = default;

bool TOTechPrzeliczStyleJazdy::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the release from the line edit; its other events go the normal way.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Overwrites the period, the operations and the batch size in Logika with what the controls show.
// The vehicles are not among them, since ePojazdClick hands them over at once. The batch size goes
// in as typed, unparsed.
void TOTechPrzeliczStyleJazdy::przejmijKontrolki()
{
    Logika.Rok = cbRok->currentIndex();
    Logika.MiesOd = cbMiesOd->currentIndex();
    Logika.MiesDo = cbMiesDo->currentIndex();
    Logika.Meta = cbMeta->isChecked();
    Logika.Style = cbStyle->isChecked();
    Logika.Trusted = cbTrusted->isChecked();
    Logika.Ilosc = eIlosc->text();
}

// Writes Logika's state into the controls, apart from the batch size, which is never written back
// and so can be edited while the timer redraws the window every second.
void TOTechPrzeliczStyleJazdy::pokazStan()
{
    cbRok->setCurrentIndex(Logika.Rok);
    cbMiesOd->setCurrentIndex(Logika.MiesOd);
    cbMiesDo->setCurrentIndex(Logika.MiesDo);
    cbMeta->setChecked(Logika.Meta);
    cbStyle->setChecked(Logika.Style);
    cbTrusted->setChecked(Logika.Trusted);
    Button1->setText(Logika.Przycisk);
    // The list is refilled only when its length differs, which leaves scrolling and selection
    // alone on ticks that do not change the queue.
    if (lKolejka->count() != Logika.Kolejka.size()) {
        lKolejka->clear();
        lKolejka->addItems(Logika.Kolejka);
    }
    // A log shorter than what is shown has been started anew, so the memo is emptied and filled
    // from the first line.
    if (Logika.Log.size() < m_pokazanychLinii) {
        Memo1->clear();
        m_pokazanychLinii = 0;
    }
    // Appends only the new lines: with 3 shown and 5 in the log, those at index 3 and 4 are added
    // and the counter ends at 5.
    for (; m_pokazanychLinii < Logika.Log.size(); ++m_pokazanychLinii)
        Memo1->appendPlainText(Logika.Log[m_pokazanychLinii]);
    // The isActive check matters: start() on a running QTimer begins its interval again, so every
    // redraw would put off the next tick.
    if (Logika.TimerDziala && !Timer1.isActive())
        Timer1.start();
    else if (!Logika.TimerDziala && Timer1.isActive())
        Timer1.stop();
}

void TOTechPrzeliczStyleJazdy::ePojazdClick()
{
    if (!Logika.MoznaWybierac())
        return;
    const auto wybor = WybierzPojazdy ? WybierzPojazdy(Logika.Wybrane) : std::nullopt;
    // No answer and an empty list both keep the vehicles chosen before.
    if (!wybor || wybor->empty())
        return;
    Logika.UstawWybrane(*wybor);
    // One vehicle is shown by its name, more by their number, as in "Wybrano: 3".
    ePojazd->setText(wybor->size() == 1
                             ? NazwaPojazdu(wybor->front())
                             : QStringLiteral("Wybrano: ") + QString::number(wybor->size()));
}

// Start only sets the run up as far as this window is concerned: pokazStan then takes the new
// caption from Logika.Przycisk and starts the timer if Logika wants it, and Timer1Timer goes on
// from there.
void TOTechPrzeliczStyleJazdy::Button1Click()
{
    przejmijKontrolki();
    Logika.Start();
    pokazStan();
}

void TOTechPrzeliczStyleJazdy::Timer1Timer()
{
    // the controls are read back for the batch size only: a run keeps its period and operations
    Logika.Ilosc = eIlosc->text();
    Logika.Takt();
    // Puts back a period or an operation the user changed since the last tick, as the run still
    // uses the values in Logika.
    pokazStan();
}

void TOTechPrzeliczStyleJazdy::Button2Click()
{
    przejmijKontrolki();
    // Handles pending events, paints among them, before Blokuj takes over the window's thread.
    QApplication::processEvents();
    // 0 belongs to the button that locks the customers out, 1 in Button3Click to the one that lets
    // them in again.
    Logika.Blokuj(0);
    pokazStan();
}

void TOTechPrzeliczStyleJazdy::Button3Click()
{
    przejmijKontrolki();
    QApplication::processEvents();
    Logika.Blokuj(1);
    pokazStan();
}

// The program's list window wins even if this window has already made its own. The own one is made
// once, on first need, and used again by later checks.
TOTestMemo2 *TOTechPrzeliczStyleJazdy::ListaOkno()
{
    if (OTestMemo2)
        return OTestMemo2;
    if (!m_lista)
        m_lista = new TOTestMemo2(this);
    return m_lista;
}

void TOTechPrzeliczStyleJazdy::Button4Click()
{
    przejmijKontrolki();
    const auto linie = Logika.Sprawdz();
    // Comes before the early return, so log lines added by Sprawdz are shown also when it gives no
    // list, and before exec, which returns only when the list window is closed.
    pokazStan();
    if (!linie)
        return;
    TOTestMemo2 *l = ListaOkno();
    l->Ustaw(*linie);
    if (PokazModalnie)
        l->exec();
    else
        l->show();
}

void TOTechPrzeliczStyleJazdy::Button5Click()
{
    przejmijKontrolki();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto linie = Logika.SprawdzSumy();
    // Override cursors are stacked in Qt, so the wait cursor must be taken off once on every path,
    // hence before the check for a missing result.
    QApplication::restoreOverrideCursor();
    if (!linie)
        return;
    TOTestMemo2 *l = ListaOkno();
    l->Ustaw(*linie);
    // Shown without blocking whatever PokazModalnie says; that switch concerns Button4Click only.
    l->show();
}

namespace velmo {

void registerRecalculationToolWindow()
{
    registerCommandWindow(
            QStringLiteral("TOTechPrzeliczStyleJazdy"),
            [](QWidget *owner) -> QWidget * { return new TOTechPrzeliczStyleJazdy(owner); });
}

} // namespace velmo
