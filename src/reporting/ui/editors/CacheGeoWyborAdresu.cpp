/*
 * Shows four editable boxes over Logika, which holds the lists, the texts and the result. Typing
 * goes from the boxes to Logika through cbKrajChange, and Logika sends its changes back through
 * the PolaZmienione hook to pokazPola; m_pokazywanie keeps the second path from setting off the
 * first. A timer that runs while the window is open drives the logic's Tyk.
 */
#include "reporting/ui/editors/CacheGeoWyborAdresu.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "shell/ui/WyborCLBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOCacheGeoWyborAdresu::TOCacheGeoWyborAdresu(const TOCacheGeo &magazyn, QWidget *parent)
    : QDialog(parent)
    , Logika(magazyn)
{
    setObjectName(QStringLiteral("TOCacheGeoWyborAdresu"));
    setWindowTitle(QStringLiteral("Wybór lokalizacji"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    // One handler serves all four boxes, because it copies every text at once and does not need to
    // know which box changed.
    const auto pole = [&](int wiersz, const QString &etykieta, const char *nazwa) {
        auto *cb = new QComboBox(this);
        cb->setObjectName(QLatin1String(nazwa));
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setMaxVisibleItems(20);
        cb->setMinimumWidth(280);
        g->addWidget(new QLabel(etykieta, this), wiersz, 0);
        g->addWidget(cb, wiersz, 1);
        connect(cb, &QComboBox::editTextChanged, this, [this] { cbKrajChange(); });
        return cb;
    };
    cbKraj = pole(0, QStringLiteral("Kraj:"), "cbKraj");
    cbWojewodztwo = pole(1, QStringLiteral("Województwo:"), "cbWojewodztwo");
    cbPowiat = pole(2, QStringLiteral("Powiat:"), "cbPowiat");
    cbMiasto = pole(3, QStringLiteral("Miasto:"), "cbMiasto");
    SpeedButton1 = new QPushButton(QStringLiteral("Wybierz wiele"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("Wybierz wiele"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    g->addWidget(SpeedButton1, 2, 2);
    g->addWidget(SpeedButton2, 3, 2);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);
    lay->addStretch(1);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Timer1.setInterval(TCacheGeoWyborAdresuLogika::kOkresMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // The hook is set before FormCreate, so a change reported from there already reaches the
    // boxes, which exist by now.
    Logika.PolaZmienione = [this] {
        pokazPola();
    };
    Logika.FormCreate();
    Robocze::UstawGradientyFormy(this);
}

TOCacheGeoWyborAdresu::~TOCacheGeoWyborAdresu()
{
    // The hook captures this window, so it is dropped before the members and child boxes go; a
    // late report could otherwise reach pokazPola in a half-destroyed window.
    Logika.PolaZmienione = nullptr;
}

void TOCacheGeoWyborAdresu::showEvent(QShowEvent *event)
{
    Logika.FormShow();
    Timer1.start();
    QDialog::showEvent(event);
}

void TOCacheGeoWyborAdresu::done(int r)
{
    // accept and reject both end here, so the timer stops whichever way the window closes.
    Timer1.stop();
    QDialog::done(r);
}

void TOCacheGeoWyborAdresu::pokazPola()
{
    // Filling a box emits editTextChanged. Without this flag cbKrajChange would copy half-updated
    // boxes back over the texts still waiting to be shown.
    m_pokazywanie = true;
    const auto ustaw = [](QComboBox *cb, const QStringList &lista, const QString &tekst) {
        QStringList obecne;
        for (int i = 0; i < cb->count(); ++i)
            obecne.append(cb->itemText(i));
        // a list of thousands of towns is filled again only when it changed; a box being typed
        // in keeps its cursor while its text stays
        if (obecne != lista) {
            cb->clear();
            cb->addItems(lista);
            // Adding items to an empty box makes Qt select the first one; this undoes it, so the
            // box does not take on a value nobody chose.
            cb->setCurrentIndex(-1);
        }
        if (cb->currentText() != tekst)
            cb->setEditText(tekst);
    };
    ustaw(cbKraj, Logika.ListaKrajow, Logika.Kraj);
    ustaw(cbWojewodztwo, Logika.ListaWojewodztw, Logika.Wojewodztwo);
    ustaw(cbPowiat, Logika.ListaPowiatow, Logika.Powiat);
    ustaw(cbMiasto, Logika.ListaMiast, Logika.Miasto);
    m_pokazywanie = false;
}

void TOCacheGeoWyborAdresu::cbKrajChange()
{
    if (m_pokazywanie)
        return;
    Logika.Kraj = cbKraj->currentText();
    Logika.Wojewodztwo = cbWojewodztwo->currentText();
    Logika.Powiat = cbPowiat->currentText();
    Logika.Miasto = cbMiasto->currentText();
    Logika.ZmianaTekstu();
}

void TOCacheGeoWyborAdresu::Timer1Timer()
{
    Logika.Tyk();
}

// Returns nothing after a cancel and a list, possibly an empty one, after "OK". The callers rely
// on the difference: an empty list replaces the earlier choice, while a cancel leaves it alone.
// The WybierzWiele hook, when set, replaces the window and must keep the same meaning.
std::optional<QStringList> TOCacheGeoWyborAdresu::wybierzWiele(const QStringList &pozycje,
                                                               const QStringList &zaznaczone)
{
    if (WybierzWiele)
        return WybierzWiele(pozycje, zaznaczone);
    TOWyborCLBox chooser(this);
    chooser.Ustaw(pozycje);
    for (int i = 0; i < pozycje.size(); ++i)
        if (zaznaczone.contains(pozycje[i]))
            chooser.Logika.Zaznacz(i, true);
    const QStringList wynik = chooser.Wybierz();
    if (chooser.Logika.Wynik != 1)
        return std::nullopt;
    return wynik;
}

void TOCacheGeoWyborAdresu::SpeedButton1Click()
{
    // The items come from the box as it is filled now, so the chooser offers the same counties as
    // the drop-down list.
    QStringList pozycje;
    for (int i = 0; i < cbPowiat->count(); ++i)
        pozycje.append(cbPowiat->itemText(i));
    if (const auto w = wybierzWiele(pozycje, Logika.WybranePowiaty))
        Logika.WybranoPowiaty(*w);
}

void TOCacheGeoWyborAdresu::SpeedButton2Click()
{
    QStringList pozycje;
    for (int i = 0; i < cbMiasto->count(); ++i)
        pozycje.append(cbMiasto->itemText(i));
    if (const auto w = wybierzWiele(pozycje, Logika.WybraneMiasta))
        Logika.WybranoMiasta(*w);
}

void TOCacheGeoWyborAdresu::Button1Click()
{
    // Copies the boxes once more, so OK() works on the texts visible at the click.
    cbKrajChange();
    Logika.OK();
    accept();
}

void TOCacheGeoWyborAdresu::Button2Click()
{
    Logika.Anuluj();
    reject();
}
