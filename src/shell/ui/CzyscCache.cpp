/*
 * Builds the dialogs around the program's cache: one edits how long cached data stays valid, one
 * deletes a chosen cache, and two ask about and run the conversion of old map files. The validity
 * dialog reads the shared advanced options through oglowny each time it is shown and writes them
 * back only on OK. The conversion goes from a choice of mode, through a yes/no question, to a
 * modal progress window that starts the work from a timer and closes itself when the work returns.
 * At the end the dialogs are registered as screenshots.
 */
#include "shell/ui/CzyscCache.h"

#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/Shots.h"
#include "shell/ConvertCacheN203g.h"
#include "shell/CzyscCache.h"
#include "core/ui/DialogLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The field has no validator, so whatever is typed stays text; the dialog moves its values to and
// from the options as strings.
QLineEdit *liczba(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(60);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The shared minimum size keeps the choices in a column alike, while a longer caption can still
// widen its button. The name goes through fromLatin1, so keep it plain ASCII.
QPushButton *szeroki(const QString &caption, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(30);
    b->setMinimumWidth(300);
    return b;
}

} // namespace

// --- TOWaznoscCache ------------------------------------------------------------------------------

TOWaznoscCache::TOWaznoscCache(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWaznoscCache"));
    setWindowTitle(QStringLiteral("Parametry ważności cache"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    // One row of the form. `edit` is the address of the dialog's own member, so the loop below
    // both creates the field and stores it where FormShow and Button1Click will look for it. A new
    // row needs its member handled in those two methods as well.
    struct Wiersz
    {
        const char *opis;
        QLineEdit **edit;
        const char *nazwa;
        const char *jednostka;
    } const wiersze[] = {
            {"Cache zdarzeń z niepełną informacją ważny: ", &eWaznoscZdarz, "eWaznoscZdarz", "d."},
            {"Cache metadanych z niepełną informacją ważny: ", &eWaznoscEV, "eWaznoscEV", "d."},
            {"Cache zdarzeń z dnia aktualnego traci ważność po:", &eWaznoscAktDzienZdarz,
             "eWaznoscAktDzienZdarz", "min."},
            {"Usuń cache metadanych starszy niż:", &eKasujStarszeENiz, "eKasujStarszeENiz", "dni"},
            {"Usuń cache zdarzeń starszy niż:", &eKasujStarszeZNiz, "eKasujStarszeZNiz", "dni"},
    };
    int r = 0;
    for (const Wiersz &w : wiersze) {
        g->addWidget(new QLabel(QString::fromUtf8(w.opis), this), r, 0);
        *w.edit = liczba(this, w.nazwa);
        g->addWidget(*w.edit, r, 1);
        g->addWidget(new QLabel(QString::fromUtf8(w.jednostka), this), r, 2);
        ++r;
    }
    // Column 3 holds nothing and takes the spare width, so label, field and unit stay together at
    // the left when the dialog widens.
    g->setColumnStretch(3, 1);
    lay->addLayout(g);
    cbBrakCacheEV = new QCheckBox(QStringLiteral("Nie używaj cache metadanych"), this);
    cbBrakCacheEV->setObjectName(QStringLiteral("cbBrakCacheEV"));
    lay->addWidget(cbBrakCacheEV);
    lay->addStretch(1);
    Button1 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TOWaznoscCache::Button1Click);
    // Cancel needs no undoing: edits live only in the widgets until Button1Click copies them out.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Filling the fields before the base class handles the event means a dialog shown again starts
// from the stored options, not from edits left by a cancelled visit.
void TOWaznoscCache::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TOWaznoscCache::FormShow()
{
    // Stands in when there is no oglowny, for instance when the dialog is created only for a
    // picture; the fields then show the default options.
    TRekOpcjeZaaw domyslne;
    domyslne.UstawDomyslne();
    const TWaznoscCache w = TWaznoscCache::Z(oglowny ? oglowny->OpcjeZaaw : domyslne);
    eWaznoscZdarz->setText(w.WaznoscZdarz);
    eWaznoscEV->setText(w.WaznoscEV);
    eWaznoscAktDzienZdarz->setText(w.WaznoscAktDzienZdarz);
    eKasujStarszeENiz->setText(w.KasujStarszeENiz);
    eKasujStarszeZNiz->setText(w.KasujStarszeZNiz);
    cbBrakCacheEV->setChecked(w.BrakCacheEV);
}

// Gathers the same six values FormShow puts in. Without oglowny nothing is stored, yet the dialog
// still closes as accepted.
void TOWaznoscCache::Button1Click()
{
    TWaznoscCache w;
    w.WaznoscZdarz = eWaznoscZdarz->text();
    w.WaznoscEV = eWaznoscEV->text();
    w.WaznoscAktDzienZdarz = eWaznoscAktDzienZdarz->text();
    w.KasujStarszeENiz = eKasujStarszeENiz->text();
    w.KasujStarszeZNiz = eKasujStarszeZNiz->text();
    w.BrakCacheEV = cbBrakCacheEV->isChecked();
    if (oglowny)
        w.Do(oglowny->OpcjeZaaw);
    accept();
}

// --- TOCzyscCache --------------------------------------------------------------------------------

TOCzyscCache::TOCzyscCache(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOCzyscCache"));
    setWindowTitle(QStringLiteral("Panel usuwania pamięci podręcznej"));
    QVBoxLayout *lay = velmo::dialogBody(this, 16, 8);
    Button6 = szeroki(QStringLiteral("Kasuj pamięć podręczną map"), this, "Button6");
    Button8 = szeroki(QStringLiteral("Kasuj pamięć podręczną zdarzeń"), this, "Button8");
    Button7 = szeroki(QStringLiteral("Kasuj pamięć podręczną ikon"), this, "Button7");
    Button9 = szeroki(QStringLiteral("Kasuj pamięć podręczną metadanych"), this, "Button9");
    for (QPushButton *b : {Button6, Button8, Button7, Button9})
        lay->addWidget(b);
    // `f` is captured by value because the connection outlives this constructor. The dialog closes
    // only after the action returns, so one visit clears one cache.
    const auto klik = [this](QPushButton *b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            f();
            accept();
        });
    };
    klik(Button6, [] { CzyscCache::KasujMapy(false); });
    klik(Button8, [] { CzyscCache::KasujZdarzenia(); });
    klik(Button7, [] { CzyscCache::KasujIkony(); });
    klik(Button9, [] { CzyscCache::KasujMetadane(false); });
}

// --- TOConvertCacheN203g -------------------------------------------------------------------------

TOConvertCacheN203g::TOConvertCacheN203g(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOConvertCacheN203g"));
    setWindowTitle(QStringLiteral("Konwersja map"));
    QVBoxLayout *lay = velmo::dialogBody(this, 16, 8);
    auto *info = new QLabel(QStringLiteral("W katalogu pamięci podręcznej map znajdują się mapy "
                                           "zapisane w formacie starszej wersji programu."),
                            this);
    info->setWordWrap(true);
    lay->addWidget(info);
    Button1 = szeroki(QStringLiteral("Konwertuj na nowy format"), this, "Button1");
    Button2 = szeroki(QStringLiteral("Usuń stare mapy"), this, "Button2");
    Button3 = szeroki(QStringLiteral("Nie mogę się zdecydować - później się tym zajmę"), this,
                      "Button3");
    for (QPushButton *b : {Button1, Button2, Button3})
        lay->addWidget(b);
    setMinimumWidth(380);
    // The letter is the mode handed on to the conversion: K for converting, U for deleting.
    // Neither path closes this dialog; only the third button rejects it.
    connect(Button1, &QPushButton::clicked, this, [this] { Uruchom(u'K'); });
    connect(Button2, &QPushButton::clicked, this, [this] { Uruchom(u'U'); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

// Answering no returns to the open choice with nothing changed.
void TOConvertCacheN203g::Uruchom(QChar tryb)
{
    if (!velmo::ui().askYesNo(
                QStringLiteral("Operacja może trwać dłuższy czas. Proszę potwierdzić"),
                QStringLiteral("Uwaga")))
        return;
    // The progress window lives on the stack, and exec() holds this method until it closes. Tryb
    // has to be set before exec(), since the timer started there leads to the code that reads it.
    TOConvertCacheN203gConv c(this);
    c.Tryb = tryb;
    c.exec();
}

// --- TOConvertCacheN203gConv ---------------------------------------------------------------------

TOConvertCacheN203gConv::TOConvertCacheN203gConv(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOConvertCacheN203gConv"));
    setWindowTitle(QStringLiteral("Konwersja"));
    QVBoxLayout *lay = velmo::dialogBody(this, 16, 8);
    lay->addWidget(new QLabel(QStringLiteral("Proszę czekać..."), this));
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setMinimumWidth(320);
    // A range of 0 to 0 would make QProgressBar show a busy animation; 0 to 1 at value 0 gives an
    // empty bar until the total is known.
    pb->setRange(0, 1);
    pb->setValue(0);
    lay->addWidget(pb);
    // Single shot, so the conversion starts once per showing.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TOConvertCacheN203gConv::Timer1Timer);
}

void TOConvertCacheN203gConv::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

// The one-second delay lets the event loop show and paint the window before the conversion
// occupies the GUI thread.
void TOConvertCacheN203gConv::FormShow()
{
    Timer1.start(1000);
}

// Runs the whole conversion inside this timer slot; the accept() at the end is what releases the
// exec() in Uruchom.
void TOConvertCacheN203gConv::Timer1Timer()
{
    Timer1.stop();
    // The folder is the first one available: KatalogKafli if set, then the configured
    // SciezkaCacheT, and last cacheT/ in the program's folder.
    QString katalog = KatalogKafli;
    if (katalog.isEmpty())
        katalog = oglowny && !oglowny->ConfigCfg.SciezkaCacheT.isEmpty()
                          ? oglowny->ConfigCfg.SciezkaCacheT
                          : velmo::programPath(QStringLiteral("cacheT/"));
    ConvertCacheN203g::TPostep p;
    // The count goes into the window title: 1200 gives "Konwersja il:1200".
    p.liczenie = [this](int n) {
        setWindowTitle(QStringLiteral("Konwersja il:") + QString::number(n));
    };
    // Sets the total before the steps arrive, so that krok's value is measured against it: step
    // 480 of 1250 fills about 38% of the bar.
    p.start = [this](int m) {
        pb->setRange(0, m);
        pb->setValue(0);
    };
    p.krok = [this](int k) {
        pb->setValue(k);
    };
    // The timer slot keeps control until the work ends, so pending events must be handled from
    // within it for the title and bar to repaint.
    p.komunikaty = [] {
        QApplication::processEvents();
    };
    ConvertCacheN203g::Wykonaj(Tryb, katalog, p);
    accept();
}

namespace velmo {

void registerCacheShots()
{
    registerShot(QStringLiteral("TOWaznoscCache"), [] { return new TOWaznoscCache(); });
    registerShot(QStringLiteral("TOCzyscCache"), [] { return new TOCzyscCache(); });
    registerShot(QStringLiteral("TOConvertCacheN203g"), [] { return new TOConvertCacheN203g(); });
    // Title and bar are set by hand to picture a conversion under way, without needing any map
    // files.
    registerShot(QStringLiteral("TOConvertCacheN203gConv"), [] {
        auto *w = new TOConvertCacheN203gConv();
        w->setWindowTitle(QStringLiteral("Konwersja il:1200"));
        w->pb->setRange(0, 1250);
        w->pb->setValue(480);
        return w;
    });
}

} // namespace velmo
