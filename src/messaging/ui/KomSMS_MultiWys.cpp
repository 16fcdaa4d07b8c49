/*
 * Sends the panel's current message to a list of recipients, one for each timer tick. The driver
 * and vehicle pickers add recipients to Dane, and the grid's model reads that same object, so a
 * change of the list has to be followed by OdswiezListe. Button1Click starts the run; each
 * Timer1Timer asks Dane for the next step, whose callback fills the panel's number field and calls
 * the panel's own Button3Click. The text is therefore read from the panel anew for each recipient.
 * The end of the list stops the timer and closes the window.
 */
#include "messaging/ui/KomSMS_MultiWys.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "messaging/KsiazkaSMS.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

QVariant TModelOdbiorcowSMS::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_dane.Odbiorcy.size()))
        return {};
    const TRekOdbiorcaSMS &r = *m_dane.Odbiorcy[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return r.Numer;
        case 1:
            return r.Nazwa;
        default:
            return r.Wyslano ? Robocze::TekstUI(QStringLiteral("Wys")) : QString();
        }
    }
    if (role == Qt::ForegroundRole && index.column() == 2)
        return QColor(0, 128, 0);
    return {};
}

TOKomSMS_MultiWys::TOKomSMS_MultiWys(TOKomSMS_Panel *panel)
    : QWidget(panel, Qt::Window)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("TOKomSMS_MultiWys"));
    setWindowTitle(QStringLiteral("Grupowe wysłanie komunikatu"));
    // Both pickers open through this function, so replacing it before a click answers them without
    // a dialog on the screen.
    PokazModalnie = [](QDialog *okno) {
        okno->exec();
    };
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Kierowcy..."));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz kierowcę"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Pojazdy..."));
    SpeedButton2->setToolTip(QStringLiteral("Wybierz pojazd"));
    Button1 = new QPushButton(QStringLiteral("Rozpocznij wysyłanie"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);

    m_model = new TModelOdbiorcowSMS(Dane, this);
    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(m_model);
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(16);
    Ekran->verticalHeader()->setMinimumSectionSize(16);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Usuwybrane1Click removes one unbroken range of rows, so the grid must not allow a selection
    // with gaps.
    Ekran->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont maly = Ekran->font();
    maly.setPointSizeF(8);
    Ekran->setFont(maly);
    Ekran->setColumnWidth(0, 163);
    Ekran->setColumnWidth(1, 292);
    Ekran->setColumnWidth(2, 33);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ekran, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Usuń wybrane"), this, &TOKomSMS_MultiWys::Usuwybrane1Click);
        menu.exec(Ekran->viewport()->mapToGlobal(pos));
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TOKomSMS_MultiWys::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TOKomSMS_MultiWys::SpeedButton2Click);
    connect(Button1, &QPushButton::clicked, this, &TOKomSMS_MultiWys::Button1Click);
    connect(&Timer1, &QTimer::timeout, this, &TOKomSMS_MultiWys::Timer1Timer);
    // The three columns take 488 pixels and the margins 16, which leaves 20 for the grid's frame
    // and scroll bar: 524 in all.
    resize(163 + 292 + 33 + 36, 330);
    Robocze::UstawGradientyFormy(this);
}

void TOKomSMS_MultiWys::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    SpeedButton1->setGeometry(8, 8, 90, 25);
    SpeedButton2->setGeometry(102, 8, 90, 25);
    Button1->setGeometry(w - 8 - 150, 8, 150, 25);
    Ekran->setGeometry(8, 40, w - 16, h - 48);
}

void TOKomSMS_MultiWys::OdswiezListe()
{
    // A full model reset, because the number of rows may have changed; it also drops the view's
    // selection.
    m_model->odswiez();
    Ekran->viewport()->update();
}

void TOKomSMS_MultiWys::SpeedButton1Click()
{
    TOBXML_Kierowcy kierowcy;
    kierowcy.WczytajINapraw();
    TOWyborZListyMulti lista(this);
    lista.setWindowTitle(QStringLiteral("Wybór"));
    lista.Wyczysc();
    // The id travels through the picker as text, and DodajKierowcow gets the same loaded table to
    // look the chosen drivers up in.
    for (const auto &k : kierowcy.Rekordy)
        lista.DodajPozycje(k->S_NZ, QString::number(k->I_ID), false);
    lista.PokazListe();
    PokazModalnie(&lista);
    if (lista.Wynik != 1)
        return;
    Dane.DodajKierowcow(lista.Dane, kierowcy);
    OdswiezListe();
}

void TOKomSMS_MultiWys::SpeedButton2Click()
{
    if (!OWyborPojazdow2)
        return;
    TOBXML_Pojazdy pojazdy;
    pojazdy.Wczytaj();
    // The picker also receives the ids of the vehicles already on the list. An empty result leaves
    // the list as it is.
    const std::vector<std::int32_t> wybrane = velmo::wybierzWielePojazdow(
            OWyborPojazdow2->Dane, Dane.IdPojazdow(), [this] { PokazModalnie(OWyborPojazdow2); });
    if (wybrane.empty())
        return;
    // The serial number comes from the cache, or is 0 when there is no cache.
    Dane.DodajPojazdy(
            wybrane,
            [](std::int32_t id) { return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0; },
            pojazdy);
    OdswiezListe();
}

void TOKomSMS_MultiWys::Usuwybrane1Click()
{
    const QModelIndexList rows = Ekran->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // selectedRows promises no order, so the ends are searched for: rows 4, 2, 3 give the range 2
    // to 4.
    int pierwszy = rows.first().row(), ostatni = pierwszy;
    for (const QModelIndex &i : rows) {
        pierwszy = std::min(pierwszy, i.row());
        ostatni = std::max(ostatni, i.row());
    }
    if (Dane.UsunZakres(pierwszy, ostatni)) {
        Ekran->clearSelection();
        OdswiezListe();
    }
}

void TOKomSMS_MultiWys::Button1Click()
{
    // The run is prepared before the timer starts; the first recipient goes out one interval after
    // the click, not at once.
    Dane.Rozpocznij();
    m_panel->LicznikPisania = 90; // the panel keeps the text while the run takes it
    Timer1.start(kOdstep);
}

void TOKomSMS_MultiWys::Timer1Timer()
{
    // Setting the number fires the panel's textChanged handler, which starts a delayed lookup.
    // LicznikNumeru must be zeroed after setText to cancel it, and before the send.
    const auto krok = Dane.Krok([this](const TRekOdbiorcaSMS &r, int wiersz) {
        Ekran->selectRow(wiersz);
        m_panel->eNrTel->setText(TKsiazkaSMS::Normalizuj(r.Numer));
        m_panel->LicznikNumeru = 0;
        m_panel->LicznikPisania = 90;
        m_panel->Button3Click();
    });
    if (krok == TKomSMS_MultiWysDane::TKrok::Wyslany) {
        // After a send Pozycja stands one past the row just handled: with Pozycja 3, row 2 is
        // repainted to show its new state.
        const int wiersz = Dane.Pozycja - 1;
        if (wiersz >= 0 && wiersz < m_model->rowCount())
            m_model->odswiezWiersz(wiersz);
    } else if (krok == TKomSMS_MultiWysDane::TKrok::Koniec) {
        Timer1.stop();
        close();
    }
}
