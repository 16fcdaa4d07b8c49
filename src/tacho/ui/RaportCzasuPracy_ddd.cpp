/*
 * Builds the report window and joins its controls to m_logika, which calculates and exports, and
 * to m_pliki, which lists the card files. A run goes from calcBtnClick through m_logika.Wyznacz;
 * when it succeeds, the four grid models are set up again and then the day charts are drawn from
 * the same results. Colours go from the options dialog to the legend and the logic, first in the
 * constructor and again after each accepted dialog. The constructor fixes the order of models and
 * tabs, and model() and AktywnaStrona rely on it. Clicks on the driver box and on the violations
 * grid arrive through eventFilter.
 */
#include "tacho/ui/RaportCzasuPracy_ddd.h"

#include "core/DateTime.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "shell/ui/MalaOkna.h"
#include "shell/ui/OGlowneVL.h"
#include "tacho/WykresyCzP_DDD.h"
#include "tacho/ddd_card.h"
#include "tacho/ui/ListaKierowcow_ddd.h"
#include "tacho/ui/RaportCzP_DDD_Opcje.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using velmo::kolorRGB;

namespace {

// Stands for "no driver chosen" in the box itself: calcBtnClick compares the box's text with it
// and passes an empty name to the calculation, so both places must use this one constant.
const QString kWybierz = QStringLiteral("Wybierz kierowcę");

// The tariff picture of a violation kind; empty for a kind without one.
QString taryfikator(int kind)
{
    // The picture numbers do not follow the kinds: kind 0 gives 43 and kind 1 gives 41. Kind 2 and
    // those above 5 get an empty name, which makes WykrGridKlik hide the hint.
    switch (kind) {
    case 0:
        return QStringLiteral("Taryfikator_43.bmp");
    case 1:
        return QStringLiteral("Taryfikator_41.bmp");
    case 3:
        return QStringLiteral("Taryfikator_42.bmp");
    case 4:
        return QStringLiteral("Taryfikator_45.bmp");
    case 5:
        return QStringLiteral("Taryfikator_44.bmp");
    default:
        return {};
    }
}

// Gives the grids of all pages one look; the constructor attaches the model afterwards. The object
// name is the grid's own member name.
velmo::ReportGridView *siatka(const QString &nazwa, QWidget *parent)
{
    auto *g = new velmo::ReportGridView(parent);
    g->setObjectName(nazwa);
    g->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(242, 0, 71));
    // the headings are white and bold on the red row
    QFont pogrubiona = g->header()->font();
    pogrubiona.setBold(true);
    g->header()->setFont(pogrubiona);
    g->setFooterEnabled(false);
    g->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->table()->horizontalHeader()->setSectionsMovable(false);
    return g;
}

} // namespace

// Creates the controls first, then the grids with their models, then the helper windows, and
// connects the buttons last. The closing DopasujKolumny goes through all four grids, so it must
// come after they exist.
TORaportCzasuPracy_ddd::TORaportCzasuPracy_ddd(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TORaportCzasuPracy_ddd"));
    setWindowTitle(QStringLiteral("Raport czasu pracy na podstawie plików DDD"));
    resize(1000, 640);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *pasek = new QWidget(this);
    pasek->setFixedHeight(30);
    auto *rz = new QHBoxLayout(pasek);
    rz->setContentsMargins(5, 2, 5, 2);
    driverTbx = new QLineEdit(kWybierz, pasek);
    driverTbx->setObjectName(QStringLiteral("driverTbx"));
    driverTbx->setReadOnly(true);
    driverTbx->setMinimumWidth(220);
    driverTbx->installEventFilter(this);
    driverBtn = new QPushButton(QStringLiteral("..."), pasek);
    driverBtn->setObjectName(QStringLiteral("driverBtn"));
    driverBtn->setFixedWidth(28);
    dateFrom = new QDateTimeEdit(pasek);
    dateFrom->setObjectName(QStringLiteral("dateFrom"));
    dateTo = new QDateTimeEdit(pasek);
    dateTo->setObjectName(QStringLiteral("dateTo"));
    for (QDateTimeEdit *d : {dateFrom, dateTo}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
        d->setCalendarPopup(true);
        // Both boxes work in UTC, so a time is taken as typed, with no shift and no hour missing
        // or doubled when the clocks change.
        d->setTimeSpec(Qt::UTC);
    }
    // The defaults run from the start of the week to now and are set before the two handlers below
    // are connected, so neither box moves the other here.
    dateFrom->setDateTime(velmo::toQDateTime(PomoceEV::PoczatekTygodnia()));
    dateTo->setDateTime(velmo::toQDateTime(PomoceEV::Teraz()));
    // one period: the end never before the start
    connect(dateFrom, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &od) {
        // With the end at the 9th, moving the start to the 10th at 08:00 sets the end to the 10th
        // at 08:00 too. That change calls the other handler, which finds both equal; the strict
        // comparison ends the exchange there.
        if (dateTo->dateTime() < od)
            dateTo->setDateTime(od);
    });
    connect(dateTo, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &do_) {
        if (dateFrom->dateTime() > do_)
            dateFrom->setDateTime(do_);
    });
    savePdfBtn = new QPushButton(QStringLiteral("PDF"), pasek);
    savePdfBtn->setObjectName(QStringLiteral("savePdfBtn"));
    savePdfBtn->setToolTip(QStringLiteral("Eksport do PDF"));
    saveCSVBtn = new QPushButton(QStringLiteral("CSV"), pasek);
    saveCSVBtn->setObjectName(QStringLiteral("saveCSVBtn"));
    saveCSVBtn->setToolTip(QStringLiteral("Eksport do Excel (CSV)"));
    ColorOptsBtn = new QPushButton(QStringLiteral("Kolory"), pasek);
    ColorOptsBtn->setObjectName(QStringLiteral("ColorOptsBtn"));
    ColorOptsBtn->setToolTip(QStringLiteral("Opcje kolorów"));
    statusLbl = new QLabel(pasek);
    statusLbl->setObjectName(QStringLiteral("statusLbl"));
    calcBtn = new QPushButton(QStringLiteral("Wyznacz"), pasek);
    calcBtn->setObjectName(QStringLiteral("calcBtn"));
    rz->addWidget(driverTbx);
    rz->addWidget(driverBtn);
    rz->addSpacing(8);
    rz->addWidget(new QLabel(QStringLiteral("Od:"), pasek));
    rz->addWidget(dateFrom);
    rz->addWidget(new QLabel(QStringLiteral("Do:"), pasek));
    rz->addWidget(dateTo);
    rz->addSpacing(8);
    rz->addWidget(savePdfBtn);
    rz->addWidget(saveCSVBtn);
    rz->addWidget(ColorOptsBtn);
    rz->addSpacing(8);
    rz->addWidget(statusLbl, 1);
    rz->addWidget(calcBtn);
    lay->addWidget(pasek);

    RaportTab = new QTabWidget(this);
    RaportTab->setObjectName(QStringLiteral("RaportTab"));
    detailsGrid = siatka(QStringLiteral("detailsGrid"), RaportTab);
    SummaryGrid = siatka(QStringLiteral("SummaryGrid"), RaportTab);
    chartsPanel = new QScrollArea(RaportTab);
    chartsPanel->setObjectName(QStringLiteral("chartsPanel"));
    LimitsTab = new QTabWidget(RaportTab);
    LimitsTab->setObjectName(QStringLiteral("LimitsTab"));
    WykrGrid = siatka(QStringLiteral("WykrGrid"), LimitsTab);
    PodsGrid = siatka(QStringLiteral("PodsGrid"), LimitsTab);
    RaportTab->addTab(detailsGrid, QStringLiteral("Szczegoly"));
    RaportTab->addTab(SummaryGrid, QStringLiteral("Podsumowanie"));
    RaportTab->addTab(chartsPanel, QStringLiteral("Graficzne"));
    RaportTab->addTab(LimitsTab, QStringLiteral("Limity"));
    LimitsTab->addTab(WykrGrid, QStringLiteral("Wykroczenia"));
    LimitsTab->addTab(PodsGrid, QStringLiteral("Podsumowanie"));
    lay->addWidget(RaportTab, 1);

    // The two arrays run in parallel: place i joins a grid, its page and m_modele[i]. model()
    // repeats the same order by hand, so a change here must be made there as well.
    velmo::ReportGridView *siatki[] = {detailsGrid, SummaryGrid, WykrGrid, PodsGrid};
    const Strona strony[] = {Strona::Szczegoly, Strona::Podsumowanie, Strona::Wykroczenia,
                             Strona::PodsumowanieLimitow};
    for (int i = 0; i < 4; ++i) {
        // The grid is the model's parent, so the model is deleted along with it.
        m_modele[i] = new velmo::grid::TModelFunkcjiKomorek(siatki[i]);
        m_logika.UstawModel(strony[i], *m_modele[i]);
        siatki[i]->setModel(m_modele[i]);
        siatki[i]->applyLayout();
    }
    // A table view gets its mouse events on the viewport, so a filter on the table itself would
    // miss the clicks.
    WykrGrid->table()->viewport()->installEventFilter(this);

    Hint = new TOHintWindow(this);
    Hint->hide();
    Picker = new TOListaKierowcow_ddd(this);
    Opcje = new TORaportCzP_DDD_Opcje(this);
    Wykresy = new TWykresyCzP_DDD(chartsPanel);
    Wykresy->UstawLegende(WykresyCzP_DDD::Legenda(Opcje->Kolory));
    m_logika.UstawKolory(Opcje->Kolory.Biezace);

    Pokaz = [](const TKomunikatCzP_DDD &k) {
        if (k.Ostrzezenie)
            Robocze::Komunikat(k.Tekst, QStringLiteral("Uwaga"));
        else
            velmo::ui().showMessage(k.Tekst, QString(), velmo::MessageKind::Plain);
    };
    // Looks Pokaz up at the time of each message, so a replacement assigned after construction is
    // used without registering it with the logic again.
    m_logika.UstawKomunikaty([this](const TKomunikatCzP_DDD &k) {
        if (Pokaz)
            Pokaz(k);
    });
    m_logika.UstawPostep([this](int numer, int liczba, const QByteArray &plik) {
        // the day list was emptied for this run: the charts of the last one go with it
        if (numer == 1)
            Wykresy->Wyczysc();
        statusLbl->setText(QStringLiteral("Pobieranie pliku %1 z %2: %3")
                                   .arg(numer)
                                   .arg(liczba)
                                   .arg(QString::fromLatin1(plik)));
        // repaint() draws the label at once instead of leaving it to a later paint event, so the
        // file number is seen before its work goes on.
        statusLbl->repaint();
    });
    WybierzPlikCSV = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(),
                                            QStringLiteral("CSV (*.csv)"));
    };

    connect(calcBtn, &QPushButton::clicked, this, [this] { calcBtnClick(); });
    connect(driverBtn, &QPushButton::clicked, this, [this] { driverTbxClick(); });
    connect(ColorOptsBtn, &QPushButton::clicked, this, [this] { ColorOptsBtnClick(); });
    connect(saveCSVBtn, &QPushButton::clicked, this, [this] { saveCSVBtnClick(); });
    connect(savePdfBtn, &QPushButton::clicked, this, [this] { savePdfBtnClick(); });
    connect(driverTbx, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Clearing the box puts the prompt back. The setText emits textChanged once more, but with
        // a text that is not empty, so the handler stops there.
        if (t.isEmpty())
            driverTbx->setText(kWybierz);
    });
    connect(RaportTab, &QTabWidget::currentChanged, this, [this] { DopasujKolumny(); });
    connect(LimitsTab, &QTabWidget::currentChanged, this, [this] { DopasujKolumny(); });
    Robocze::UstawGradientyFormy(this);
    DopasujKolumny();
}

TORaportCzasuPracy_ddd::~TORaportCzasuPracy_ddd()
{
    // m_logika is destroyed as a member before the base class deletes the child grids. Detaching
    // the models first keeps a grid from asking its model for cells in between.
    for (velmo::ReportGridView *g : {detailsGrid, SummaryGrid, WykrGrid, PodsGrid})
        g->setModel(nullptr);
}

// Null for the charts page, which has no table. odswiezStrony dereferences the result, so it may
// pass just the four pages with a model.
velmo::grid::TModelFunkcjiKomorek *TORaportCzasuPracy_ddd::model(Strona s) const
{
    switch (s) {
    case Strona::Szczegoly:
        return m_modele[0];
    case Strona::Podsumowanie:
        return m_modele[1];
    case Strona::Wykroczenia:
        return m_modele[2];
    case Strona::PodsumowanieLimitow:
        return m_modele[3];
    case Strona::Graficzne:
        break;
    }
    return nullptr;
}

// Depends on the order of the addTab calls in the constructor. With the fourth main tab open, the
// sub-tab decides: index 0 is the violations, otherwise the limits summary.
TORaportCzasuPracy_ddd::Strona TORaportCzasuPracy_ddd::AktywnaStrona() const
{
    switch (RaportTab->currentIndex()) {
    case 0:
        return Strona::Szczegoly;
    case 1:
        return Strona::Podsumowanie;
    case 2:
        return Strona::Graficzne;
    default:
        return LimitsTab->currentIndex() == 0 ? Strona::Wykroczenia : Strona::PodsumowanieLimitow;
    }
}

void TORaportCzasuPracy_ddd::DopasujKolumny()
{
    for (velmo::ReportGridView *g : {detailsGrid, SummaryGrid, WykrGrid, PodsGrid}) {
        QTableView *t = g->table();
        const int n = t->model() ? t->model()->columnCount() : 0;
        // Skips a grid without columns, which would otherwise cause a division by zero below.
        if (n <= 0)
            continue;
        const QWidget *rodzic = g->parentWidget();
        // Integer division: a parent 1000 wide with 8 columns gives 125 - 10 = 115 each. With 50
        // columns it would be 10, and the lower bound makes it 20, so the table may grow wider
        // than its page.
        const int szer = (rodzic ? rodzic->width() : g->width()) / n - 10;
        for (int c = 0; c < n; ++c)
            t->setColumnWidth(c, std::max(szer, 20));
    }
}

void TORaportCzasuPracy_ddd::driverTbxClick()
{
    // The names are taken from the file list at each opening, so they follow its last refresh.
    // Cancelling, or accepting with nothing selected, leaves the box as it was.
    m_pliki.GetDrivers(Picker->Names);
    Picker->driverLbx->clear();
    if (Picker->exec() == QDialog::Accepted && !Picker->SelectedName.isEmpty())
        driverTbx->setText(Picker->SelectedName);
}

void TORaportCzasuPracy_ddd::calcBtnClick()
{
    // Disabling the button stops clicks, while this check also stops a direct call that arrives
    // from the event loop of a running calculation.
    if (m_logika.Trwa())
        return;
    QString kierowca = driverTbx->text();
    if (kierowca == kWybierz)
        kierowca.clear();
    const QDateTime od = dateFrom->dateTime(), do_ = dateTo->dateTime();
    if (!od.isValid()) {
        Pokaz({QStringLiteral("Niepoprawna data początkowa"), false});
        return;
    }
    if (!do_.isValid()) {
        Pokaz({QStringLiteral("Niepoprawna data końcowa"), false});
        return;
    }
    // the fetches run an event loop: "Wyznacz" stays refused (and shown so) until the run ends
    calcBtn->setEnabled(false);
    // No return may be added between here and the enabling of the button, or the wait cursor and
    // the disabled button would remain after the run.
    Robocze::KursorCzekaj();
    const auto wynik = m_logika.Wyznacz(m_pliki, kierowca, velmo::fromQDateTime(od),
                                        velmo::fromQDateTime(do_));
    Robocze::KursorDomyslny();
    calcBtn->setEnabled(true);
    statusLbl->clear();
    using W = TRaportCzasuPracyDDDLogika::Wynik;
    // Just two outcomes touch the pages: a finished calculation fills them, and missing data
    // empties the charts. After any other result the grids are not set up again here.
    if (wynik == W::Policzony) {
        odswiezStrony();
        wypelnijWykresy(false);
    } else if (wynik == W::BrakDanych) {
        Wykresy->Wyczysc();
    }
}

void TORaportCzasuPracy_ddd::odswiezStrony()
{
    const Strona strony[] = {Strona::Szczegoly, Strona::Podsumowanie, Strona::Wykroczenia,
                             Strona::PodsumowanieLimitow};
    for (Strona s : strony)
        m_logika.UstawModel(s, *model(s));
    // Comes after the models are set, because the widths are worked out from their column counts.
    DopasujKolumny();
}

// With reuse false the old charts are removed and the days are drawn from nothing; with true the
// charts stay and each day is filled again under its index, which is enough when only the colours
// changed.
void TORaportCzasuPracy_ddd::wypelnijWykresy(bool reuse)
{
    if (!reuse)
        Wykresy->Wyczysc();
    const auto &dni = m_logika.Dni();
    const auto &pods = m_logika.Podsumowanie();
    // Day i belongs to summary i, and the loop ends with the shorter list: 7 days and 8 summaries
    // would give 7 charts.
    for (std::size_t i = 0; i < dni.size() && i < pods.size(); ++i) {
        const TSummaryRecord &s = pods[i];
        // The four totals are told apart by position alone, so their order must stay driving,
        // work, rest, availability.
        Wykresy->FillDayChart(int(i), *dni[i], {s.Driving, s.Work, s.Rest, s.Availability}, reuse);
    }
}

void TORaportCzasuPracy_ddd::ColorOptsBtnClick()
{
    if (Opcje->exec() != QDialog::Accepted)
        return;
    // New colours need no new calculation: the legend and the logic receive them first, then the
    // grids are refreshed and the charts filled again from the days already held.
    Wykresy->UstawLegende(WykresyCzP_DDD::Legenda(Opcje->Kolory));
    m_logika.UstawKolory(Opcje->Kolory.Biezace);
    for (auto *m : m_modele)
        m->Odswiez();
    wypelnijWykresy(true);
}

void TORaportCzasuPracy_ddd::saveCSVBtnClick()
{
    const Strona s = AktywnaStrona();
    const QString plik = WybierzPlikCSV ? WybierzPlikCSV() : QString();
    // An empty name means the file dialog was cancelled, so it ends without a message.
    if (plik.isEmpty())
        return;
    QString blad;
    if (m_logika.WriteCSV(s, plik, &blad))
        Pokaz({QStringLiteral("Eksport zakończony."), false});
    else
        Pokaz({blad, true});
}

void TORaportCzasuPracy_ddd::savePdfBtnClick()
{
    const auto wynik = m_logika.ExportPdf(
            AktywnaStrona(), TRaportCzasuPracyDDDLogika::TytulyPDF(
                                     driverTbx->text(), velmo::fromQDateTime(dateFrom->dateTime()),
                                     velmo::fromQDateTime(dateTo->dateTime())));
    // Only a written file is confirmed here; any other result returns without a message from this
    // method.
    if (wynik == WynikEksportu::Zapisany)
        Pokaz({QStringLiteral("Eksport zakończony."), false});
}

// Shows the tariff picture for a click in column 4. A click in another column, a kind without a
// picture or a file that does not load hides the hint.
void TORaportCzasuPracy_ddd::WykrGridKlik(int kolumna, int wiersz)
{
    const auto &w = m_logika.Wykroczenia();
    // Rows count from 1 because 0 is the heading, so row 1 is w[0]. The heading and rows past the
    // list leave the hint as it is.
    if (wiersz < 1 || wiersz > int(w.size()))
        return;
    const QString nazwa = kolumna == 4 ? taryfikator(w[std::size_t(wiersz - 1)].Kind) : QString();
    const QString sciezka = nazwa.isEmpty() ? QString() : FolderTaryfikatora + nazwa;
    if (sciezka.isEmpty() || QImage(sciezka).isNull()) {
        Hint->hide();
        return;
    }
    Hint->Sciezka = sciezka;
    Hint->PokazObraz();
    // An open hint changes its picture where it stands; only a hidden one is placed next to the
    // cursor.
    if (Hint->isHidden()) {
        Hint->move(QCursor::pos() + QPoint(12, 12));
        Hint->show();
    }
}

bool TORaportCzasuPracy_ddd::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == driverTbx && zdarzenie->type() == QEvent::MouseButtonRelease) {
        driverTbxClick();
        // The release is consumed here, so the edit box does not handle it after the picker
        // closes. A release on the grid is passed on below, and the table still gets it.
        return true;
    }
    if (obiekt == WykrGrid->table()->viewport()
        && zdarzenie->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent *>(zdarzenie)->position().toPoint();
        const QModelIndex i = WykrGrid->table()->indexAt(p);
        // Model rows start at 0 and have no heading, hence the added 1: the first violation is row
        // 1 for WykrGridKlik. A click below the last row gives an invalid index and is ignored.
        if (i.isValid())
            WykrGridKlik(i.column(), i.row() + 1);
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

void TORaportCzasuPracy_ddd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (OOGlowneVL && OOGlowneVL->isVisible()) {
        velmo::placeUnderMainWindow(this);
        OOGlowneVL->DodajPrzyciskOkna(this, windowTitle(), false, kRodzajOkna);
    }
    // The file list is renewed at each showing. Without server access it keeps what it holds, such
    // as names set through Pliki().
    if (ODostepXML)
        m_pliki.Refresh(*ODostepXML);
    DopasujKolumny();
}

void TORaportCzasuPracy_ddd::closeEvent(QCloseEvent *event)
{
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    // The hint is a window of its own, so it is hidden here explicitly when the report closes.
    Hint->hide();
    QWidget::closeEvent(event);
}

void TORaportCzasuPracy_ddd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The widths are fixed pixel values, so they must be worked out again for the new size; widths
    // set by other means are overwritten.
    DopasujKolumny();
}
