/*
 * Downloads the border crossings of chosen vehicles for a period into a CSV or XML file picked by
 * the user. A click on the download button copies the state of the widgets into a request, so the
 * worker thread reads no widget; it posts its progress and then its result as queued calls, which
 * run in the window's thread. The last of them, zakoncz, joins the worker, reports failures,
 * closes the window and emits Zakonczono. One thread object is held at a time and replaced by the
 * next download.
 */
#include "fleet/ui/PrzekroczeniaGranic.h"

#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pg = velmo::przekroczenia;

TOPobranieCSVPrzekrGranic::TOPobranieCSVPrzekrGranic(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , Uslugi(pg::TUslugiPobierania::Programu())
{
    setObjectName(QStringLiteral("OPobranieCSVPrzekrGranic"));
    setWindowTitle(QStringLiteral("Pobranie pliku z listą przekroczenia granic"));
    WybierzPojazdy = [](const std::vector<std::int32_t> &obecne) {
        return velmo::wybierzPojazdyWspolne(obecne);
    };
    // Zero means no usable serial, also while there is no vehicle cache; bPobierzClick leaves such
    // a vehicle out of the request.
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(8);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    bWybierz = new QPushButton(QStringLiteral("Wybierz pojazdy"), this);
    eWybrane = new QLineEdit(this);
    eWybrane->setReadOnly(true);
    eWybrane->setText(QStringLiteral("Ilość wybranych: 0"));
    g->addWidget(bWybierz, 0, 0);
    g->addWidget(eWybrane, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Okres od:"), this), 1, 0, Qt::AlignRight);
    eOd = new TWprowadzDate(this);
    eDo = new TWprowadzDate(this);
    eOd->UstawDate(PomoceEV::PoczatekTygodnia());
    eDo->UstawDate(velmo::now());
    g->addWidget(eOd, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("do:"), this), 1, 2, Qt::AlignRight);
    g->addWidget(eDo, 1, 3);
    l->addLayout(g);
    auto *rodzaj = new QGroupBox(QStringLiteral("Rodzaj pliku"), this);
    auto *lr = new QHBoxLayout(rodzaj);
    rbCSV = new QRadioButton(QStringLiteral("CSV"), rodzaj);
    rbXML = new QRadioButton(QStringLiteral("XML (4Trans)"), rodzaj);
    rbCSV->setChecked(true);
    lr->addWidget(rbCSV);
    lr->addWidget(rbXML);
    lr->addStretch(1);
    l->addWidget(rodzaj);
    pb = new QProgressBar(this);
    pb->setTextVisible(false);
    // A range of 0 to 1 at 0 draws an empty bar; 0 to 0 would make Qt show its busy animation.
    pb->setRange(0, 1);
    pb->setValue(0);
    l->addWidget(pb);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    bPobierz = new QPushButton(QStringLiteral("Pobierz"), this);
    bPobierz->setDefault(true);
    b->addWidget(bPobierz);
    l->addLayout(b);
    l->addStretch(1);
    resize(420, 210);

    connect(bWybierz, &QPushButton::clicked, this, &TOPobranieCSVPrzekrGranic::bWybierzClick);
    connect(bPobierz, &QPushButton::clicked, this, &TOPobranieCSVPrzekrGranic::bPobierzClick);
}

TOPobranieCSVPrzekrGranic::~TOPobranieCSVPrzekrGranic()
{
    // the worker posts to this window: it must end before the window goes
    CzekajNaKoniec();
    delete m_watek;
}

bool TOPobranieCSVPrzekrGranic::Pobiera() const
{
    // A finished worker stays in m_watek until the next download or the destructor, so a non-null
    // pointer alone does not mean a running one.
    return m_watek && m_watek->isRunning();
}

void TOPobranieCSVPrzekrGranic::CzekajNaKoniec()
{
    // Blocks the event loop: calls the worker queues meanwhile are delivered only after this
    // returns, or dropped if the window is destroyed first.
    if (m_watek)
        m_watek->wait();
}

void TOPobranieCSVPrzekrGranic::bWybierzClick()
{
    const auto wybor = WybierzPojazdy ? WybierzPojazdy(Pojazdy) : std::nullopt;
    // No answer from the picker keeps the earlier choice, while an empty list does replace it and
    // the count shows 0.
    if (wybor)
        Pojazdy = *wybor;
    eWybrane->setText(QStringLiteral("Ilość wybranych: ") + QString::number(Pojazdy.size()));
}

void TOPobranieCSVPrzekrGranic::bPobierzClick()
{
    // The button is disabled during a download, but this method is public; a second call would
    // delete the running thread below.
    if (Pobiera())
        return;
    pg::TZadanie z;
    z.xml = rbXML->isChecked();
    z.plik = z.xml ? velmo::ui().chooseSaveFile(QStringLiteral("Podaj plik do zapisu"),
                                                QStringLiteral("Plik XML (*.xml)"),
                                                QStringLiteral("xml"))
                   : velmo::ui().chooseSaveFile(QStringLiteral("Podaj plik do zapisu"),
                                                QStringLiteral("Plik CSV (*.csv)"),
                                                QStringLiteral("csv"));
    // Without a file name nothing has been changed yet: the button stays enabled and the bar
    // untouched.
    if (z.plik.isEmpty())
        return;
    for (const std::int32_t id : Pojazdy)
        if (const std::int32_t sn = SNPojazdu ? SNPojazdu(id) : 0; sn > 0)
            z.serie.push_back(sn);
    // the date controls give whole days: from the start day's 00:00 to the end day's 00:00
    z.od = std::floor(eOd->PobierzDate());
    z.do_ = std::floor(eDo->PobierzDate());
    // One step per serial, not per chosen vehicle: 5 vehicles of which 2 have no serial give a
    // range of 1 to 3. With no serial at all the maximum stays 1.
    pb->setRange(1, std::max<int>(1, int(z.serie.size())));
    pb->setValue(1);
    bPobierz->setEnabled(false);

    // The worker gets its own copies of the services and the request, so changing the members
    // during a run does not reach it.
    const pg::TUslugiPobierania u = Uslugi;
    delete m_watek;
    m_watek = QThread::create([this, z, u] {
        const pg::TWynikPobrania w = pg::Pobierz(z, u, [this](int licznik) {
            // The progress calls and the result go to the same receiver in the order they were
            // posted, so zakoncz comes after all of them. QProgressBar ignores a value above its
            // maximum, hence the clamp.
            QMetaObject::invokeMethod(
                    this, [this, licznik] { pb->setValue(std::min(licznik, pb->maximum())); },
                    Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
                this, [this, w] { zakoncz(w); }, Qt::QueuedConnection);
    });
    m_watek->start();
}

void TOPobranieCSVPrzekrGranic::zakoncz(const pg::TWynikPobrania &w)
{
    // The worker posts this call as its last act and may still be ending; after the wait Pobiera()
    // is false before the button is enabled again.
    CzekajNaKoniec();
    bPobierz->setEnabled(true);
    // a failed request used to pass unnoticed: the file holds what arrived, and the user hears of
    // the rest
    if (!w.zapisano)
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku: ") + w.bladZapisu,
                                QStringLiteral("Uwaga"));
    else if (w.nieudanePojazdy > 0)
        velmo::ui().showMessage(pg::TekstBleduKomunikacji(w.nieudanePojazdy),
                                QStringLiteral("Uwaga"));
    close();
    Q_EMIT Zakonczono();
}

namespace velmo {

void registerBorderCrossingWindow()
{
    registerCommandWindow(
            QStringLiteral("TOPobranieCSVPrzekrGranic"),
            [](QWidget *owner) -> QWidget * { return new TOPobranieCSVPrzekrGranic(owner); });
}

} // namespace velmo
