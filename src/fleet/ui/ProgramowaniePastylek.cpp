/*
 * Lets the user move drivers between a list of available ones and the list for one control unit,
 * then sends the result as commands and follows them. Logika owns the rows of both lists and
 * decides what may change; the two table models only read those rows by reference, so each handler
 * that changes them must refresh the models afterwards. SN has to be set before the first showing,
 * which loads everything through FormShow. A sent order starts Timer1, whose ticks call
 * Logika.Takt until it reports the end. The VIP card shares that timer but has its own button
 * lock.
 */
#include "fleet/ui/ProgramowaniePastylek.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "events/CacheDanychB.h"
#include "fleet/IdentyfikatoryKierowcow.h"
#include "fleet/ui/OdczytKartUniqueUSB.h"
#include "tables/BXML_Kierowcy.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPpOknoInterwalMs = 1000;

} // namespace

// Keeps a reference to the vector, not a copy, so the vector must outlive any use of the model by
// a view.
TPpModelListy::TPpModelListy(std::vector<TProgramowaniePastylekLogika::TWiersz> &wiersze,
                             QObject *parent)
    : QAbstractTableModel(parent)
    , m_wiersze(wiersze)
{}

int TPpModelListy::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children, hence 0.
    return parent.isValid() ? 0 : static_cast<int>(m_wiersze.size());
}

int TPpModelListy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LiczbaKolumn;
}

QVariant TPpModelListy::data(const QModelIndex &index, int role) const
{
    // The vector can shrink before Odswiez tells the views, so an index from before the change may
    // point past its end.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto &w = m_wiersze[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Kierowca:
            return w.Nazwa;
        case Identyfikator:
            return QString::number(w.Id);
        case Status:
            return w.Status();
        case Rozkaz:
            return QString::number(w.Rozkaz);
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole
        && (index.column() == Identyfikator || index.column() == Rozkaz))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TPpModelListy::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The order must follow the Kolumna enum, since the section number is used directly as the
    // index.
    static const char *const naglowki[] = {"Kierowca", "Identyfikator", "Status", "Rozkaz"};
    return section >= 0 && section < LiczbaKolumn ? QString::fromUtf8(naglowki[section])
                                                  : QVariant();
}

void TPpModelListy::Odswiez()
{
    // The rows have already changed when this is called, so the pair encloses nothing; it makes
    // the views read everything again, which also drops their selection.
    beginResetModel();
    endResetModel();
}

void TPpModelListy::OdswiezRozkazy()
{
    // Unlike a reset, dataChanged keeps the selection and scroll position, so it can run at every
    // tick. With no rows the last row would be -1, which is no valid index.
    if (!m_wiersze.empty())
        Q_EMIT dataChanged(index(0, Status), index(rowCount() - 1, Rozkaz));
}

TOProgramowaniePastylek::TOProgramowaniePastylek(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOProgramowaniePastylek"));
    setWindowTitle(QStringLiteral("Programowanie identyfikatorów"));
    setModal(true);
    resize(900, 560);
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);

    auto *listy = new QHBoxLayout;
    auto tabela = [this](const QString &nazwa, TPpModelListy *model) {
        auto *g = new QTableView(this);
        g->setObjectName(nazwa);
        g->setModel(model);
        // Whole rows must be selected, because wybrane() asks for selectedRows(), which reports
        // only rows selected in every column.
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        g->setAlternatingRowColors(true);
        g->horizontalHeader()->setSectionResizeMode(TPpModelListy::Kierowca, QHeaderView::Stretch);
        for (int c = TPpModelListy::Identyfikator; c < TPpModelListy::LiczbaKolumn; ++c)
            g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        return g;
    };
    // Each model is tied for good to one vector of Logika; the logic has to change those vectors
    // in place.
    m_lewa = new TPpModelListy(Logika.Lewa, this);
    m_prawa = new TPpModelListy(Logika.Prawa, this);

    auto *kolLewa = new QVBoxLayout;
    kolLewa->addWidget(new QLabel(QStringLiteral("Dostępni kierowcy:"), this));
    gLewa = tabela(QStringLiteral("gLewa"), m_lewa);
    kolLewa->addWidget(gLewa, 1);

    auto *kolSrodek = new QVBoxLayout;
    bDodaj = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    bUsun = velmo::dialogButton(QStringLiteral("Usuń"), this);
    kolSrodek->addStretch(1);
    kolSrodek->addWidget(bDodaj);
    kolSrodek->addWidget(bUsun);
    kolSrodek->addStretch(1);

    auto *kolPrawa = new QVBoxLayout;
    auto *naglowekPrawej = new QHBoxLayout;
    lCentralka = new QLabel(QStringLiteral("Centralka:"), this);
    lCentralka->setObjectName(QStringLiteral("lCentralka"));
    lLicznik = new QLabel(QStringLiteral("0"), this);
    lLicznik->setObjectName(QStringLiteral("lLicznik"));
    QFont pogrubiona = lLicznik->font();
    pogrubiona.setBold(true);
    lLicznik->setFont(pogrubiona);
    naglowekPrawej->addWidget(lCentralka, 1);
    naglowekPrawej->addWidget(lLicznik);
    kolPrawa->addLayout(naglowekPrawej);
    gPrawa = tabela(QStringLiteral("gPrawa"), m_prawa);
    kolPrawa->addWidget(gPrawa, 1);

    listy->addLayout(kolLewa, 1);
    listy->addLayout(kolSrodek);
    listy->addLayout(kolPrawa, 1);
    lay->addLayout(listy, 1);

    auto *vip = new QHBoxLayout;
    vip->addWidget(new QLabel(QStringLiteral("karta VIP:"), this));
    eVIP = new QLineEdit(this);
    eVIP->setObjectName(QStringLiteral("eVIP"));
    eVIP->setMaximumWidth(120);
    vip->addWidget(eVIP);
    bZCzytnika = velmo::dialogButton(QStringLiteral("Z czytnika USB"), this);
    bAktualizujVIP = velmo::dialogButton(QStringLiteral("Aktualizuj VIP"), this);
    vip->addWidget(bZCzytnika);
    vip->addWidget(bAktualizujVIP);
    vip->addStretch(1);
    bOdswiezPamiec = velmo::dialogButton(QStringLiteral("Odśwież całą pamięć centralki"), this);
    bOdswiezPamiec->setToolTip(
            QStringLiteral("Kasuje całą pamięć w centralce i wysyła zawartość prawego panelu"));
    bAktualizuj = velmo::dialogButton(QStringLiteral("Aktualizuj zmiany w centralce"), this);
    vip->addWidget(bOdswiezPamiec);
    vip->addWidget(bAktualizuj);
    lay->addLayout(vip);
    // In a dialog push buttons are auto-default, so Enter typed in eVIP would otherwise click one
    // of them, perhaps one that sends commands.
    for (QPushButton *b : {bDodaj, bUsun, bZCzytnika, bAktualizujVIP, bOdswiezPamiec, bAktualizuj})
        b->setAutoDefault(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kPpOknoInterwalMs);
    connect(Timer1, &QTimer::timeout, this, &TOProgramowaniePastylek::Timer1Timer);
    connect(bDodaj, &QPushButton::clicked, this, &TOProgramowaniePastylek::bDodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOProgramowaniePastylek::bUsunClick);
    connect(gLewa, &QTableView::doubleClicked, this, &TOProgramowaniePastylek::bDodajClick);
    connect(gPrawa, &QTableView::doubleClicked, this, &TOProgramowaniePastylek::bUsunClick);
    connect(bAktualizuj, &QPushButton::clicked, this, &TOProgramowaniePastylek::bAktualizujClick);
    connect(bOdswiezPamiec, &QPushButton::clicked, this,
            &TOProgramowaniePastylek::bOdswiezPamiecClick);
    connect(bZCzytnika, &QPushButton::clicked, this, &TOProgramowaniePastylek::bZCzytnikaClick);
    connect(bAktualizujVIP, &QPushButton::clicked, this,
            &TOProgramowaniePastylek::bAktualizujVIPClick);
    // textEdited is emitted for the user's typing but not for setText, so filling the field from
    // Logika.VIP does not come back here.
    connect(eVIP, &QLineEdit::textEdited, this, [this](const QString &t) { Logika.VIP = t; });
    CzytnikKart = [](QWidget *p) {
        return TOOdczytKartUniqueUSB::Odczytaj(p);
    };
}

// The lists' models read the logic's rows, which go before the base class hides the views.
TOProgramowaniePastylek::~TOProgramowaniePastylek()
{
    Timer1->stop();
    // Detaching is enough: the models are children of the dialog and are deleted later with its
    // other children.
    gLewa->setModel(nullptr);
    gPrawa->setModel(nullptr);
}

void TOProgramowaniePastylek::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Loading again then would throw away the moves made so far.
    if (!event->spontaneous() && !m_wczytano)
        FormShow();
}

void TOProgramowaniePastylek::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TOProgramowaniePastylek::FormShow()
{
    m_wczytano = true;
    const QString nazwa = OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(SN) : QString::number(SN);
    lCentralka->setText(QStringLiteral("Centralka: ") + nazwa);
    std::vector<TProgramowaniePastylekLogika::TKierowca> kierowcy;
    // A supplied Kierowcy function replaces the table completely, so Kierowcy.xml is not read in
    // that case.
    if (Kierowcy) {
        kierowcy = Kierowcy();
    } else {
        TOBXML_Kierowcy tabela(nullptr, Katalog);
        tabela.WczytajINapraw();
        kierowcy = TProgramowaniePastylekLogika::KierowcyZIdentyfikatorem(tabela);
    }
    QString katalog = Katalog;
    // An empty Katalog falls back to the main window's folder; without a main window Logika
    // receives the empty path.
    if (katalog.isEmpty() && oglowny)
        katalog = oglowny->KatalogBaz;
    Logika.Wczytaj(SN, katalog, kierowcy);
    eVIP->setText(Logika.VIP);
    OdswiezListy();
    przyciski(true);
    bAktualizujVIP->setEnabled(true);
}

void TOProgramowaniePastylek::licznik()
{
    lLicznik->setText(QString::number(Logika.Prawa.size()));
    QPalette p = lLicznik->palette();
    // The counter turns red when the right list holds exactly kMaksWCentralce drivers. Otherwise
    // the dialog's own text colour is set again, so the red does not remain after a removal.
    p.setColor(QPalette::WindowText,
               Logika.Prawa.size() == std::size_t(IdentyfikatoryKierowcow::kMaksWCentralce)
                       ? QColor(Qt::red)
                       : palette().color(QPalette::WindowText));
    lLicznik->setPalette(p);
}

void TOProgramowaniePastylek::OdswiezListy()
{
    m_lewa->Odswiez();
    m_prawa->Odswiez();
    licznik();
}

// The result holds row numbers, which match positions in the logic's vector because the views are
// not sorted. Their order is that of the selection model, so ascending order is not promised.
std::vector<int> TOProgramowaniePastylek::wybrane(QTableView *g)
{
    std::vector<int> out;
    for (const QModelIndex &i : g->selectionModel()->selectedRows())
        out.push_back(i.row());
    return out;
}

void TOProgramowaniePastylek::bDodajClick()
{
    // A double click on the list calls this handler directly, so a disabled button alone would not
    // stop changes while commands are pending.
    if (!bDodaj->isEnabled())
        return;
    // When nothing was moved the lists are left alone, and with them the user's selection.
    if (Logika.Dodaj(wybrane(gLewa)))
        OdswiezListy();
}

void TOProgramowaniePastylek::bUsunClick()
{
    if (!bUsun->isEnabled())
        return;
    Logika.Usun(wybrane(gPrawa));
    OdswiezListy();
}

void TOProgramowaniePastylek::przyciski(bool wlaczone)
{
    // bAktualizujVIP is left out because it waits for its own command and is locked and unlocked
    // separately.
    for (QPushButton *b : {bDodaj, bUsun, bAktualizuj, bOdswiezPamiec})
        b->setEnabled(wlaczone);
}

void TOProgramowaniePastylek::startObserwacji()
{
    Logika.StartObserwacji();
    Timer1->start();
}

void TOProgramowaniePastylek::bAktualizujClick()
{
    if (!Logika.Aktualizuj())
        return;
    m_lewa->OdswiezRozkazy();
    m_prawa->OdswiezRozkazy();
    startObserwacji();
    // The watch runs and the buttons are locked before the message appears, so the list cannot be
    // changed while it is being read.
    przyciski(false);
    Robocze::Komunikat(QStringLiteral("Zlecono wysłanie rozkazu.\rPrzyciski zostaną odblokowane "
                                      "po potwierdzeniu jego wykonania"),
                       QStringLiteral("Zlecono rozkaz"));
}

void TOProgramowaniePastylek::bOdswiezPamiecClick()
{
    const bool zlecono = Logika.OdswiezPamiec();
    // The columns are redrawn before the result is checked, so whatever the call did to the rows'
    // commands is shown even when no order was placed.
    m_lewa->OdswiezRozkazy();
    m_prawa->OdswiezRozkazy();
    if (!zlecono)
        return;
    startObserwacji();
    przyciski(false);
    Robocze::Komunikat(QStringLiteral("Zlecono wysłanie rozkazu.\rPrzyciski zostaną odblokowane "
                                      "po potwierdzeniu jego wykonania"),
                       QStringLiteral("Zlecono rozkaz"));
}

void TOProgramowaniePastylek::bZCzytnikaClick()
{
    const std::uint16_t id = CzytnikKart ? CzytnikKart(this) : 0;
    // 0 means that no identifier was obtained, also when no reader function is set; the present
    // VIP stays.
    if (id == 0)
        return;
    Logika.UstawVIP(id); // a file that cannot be written is reported there
    eVIP->setText(Logika.VIP);
}

void TOProgramowaniePastylek::bAktualizujVIPClick()
{
    Logika.VIP = eVIP->text();
    if (!Logika.AktualizujVIP())
        return;
    bAktualizujVIP->setEnabled(false);
    // Only the VIP button is locked here; the lists can still be edited while the VIP command is
    // followed.
    startObserwacji();
}

void TOProgramowaniePastylek::Timer1Timer()
{
    const bool koniec = Logika.Takt();
    // Checked at every tick, before the early return below, so the VIP button comes back as soon
    // as its own command is cleared, even if commands of the lists are still pending.
    if (Logika.RozkazVIP() == 0)
        bAktualizujVIP->setEnabled(true);
    m_lewa->OdswiezRozkazy();
    m_prawa->OdswiezRozkazy();
    if (!koniec)
        return;
    // startObserwacji() starts the timer again with the next order.
    Timer1->stop();
    przyciski(true);
}
