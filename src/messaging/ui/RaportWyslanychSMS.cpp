/*
 * Shows the sent messages of a chosen period, read from a log file, with their count. The dialog
 * owns the list of rows and gives it to a table model when it is built. The button refills that
 * list for the two dates and tells the model to refresh. Controls are placed by hand on each
 * resize, which finds the labels by their object names.
 */
#include "messaging/ui/RaportWyslanychSMS.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/ui/RoboczeKontrolki.h"
#include "shell/ui/WprowadzDate.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <cmath>

// A valid parent means a question about a row's children, and a flat table has none.
int TModelWyslanychSMS::rowCount(const QModelIndex &parent) const
{
    // one empty row when nothing counted, as the grid always shows one
    return parent.isValid() ? 0 : std::max(1, int(m_wiersze.size()));
}

QVariant TModelWyslanychSMS::data(const QModelIndex &index, int role) const
{
    // The row test also covers the placeholder row: with an empty list, row 0 is not below size 0,
    // so its cells come back blank and no element is read.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= int(m_wiersze.size()))
        return {};
    const TRekWyslanySMS &w = m_wiersze[std::size_t(index.row())];
    switch (index.column()) {
    case 0:
        // DataTekst's result is in the cp1250 encoding and has to be converted for display.
        return velmo::fromCp1250(Robocze::DataTekst(w.Czas));
    case 1:
        return w.Pojazd;
    default:
        return w.Tresc;
    }
}

QVariant TModelWyslanychSMS::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    switch (section) {
    case 0:
        return QStringLiteral("Czas");
    case 1:
        return QStringLiteral("Pojazd");
    default:
        return QStringLiteral("Treść");
    }
}

TORaportWyslanychSMS::TORaportWyslanychSMS(QWidget *owner)
    : QDialog(owner)
    , PlikLogu(RaportWyslanychSMS::PlikLogu())
{
    setObjectName(QStringLiteral("TORaportWyslanychSMS"));
    setWindowTitle(QStringLiteral("Raport wysłanych SMS"));
    auto *lOd = new QLabel(QStringLiteral("Od:"), this);
    // resizeEvent looks up lOd, lDo and lIlosc by these names and uses the results unchecked, so a
    // name must change in both places.
    lOd->setObjectName(QStringLiteral("lOd"));
    auto *lDo = new QLabel(QStringLiteral("Do:"), this);
    lDo->setObjectName(QStringLiteral("lDo"));
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eOdD->RodzajDaty = 'p';
    // Each date field is given the other, so the two know each other as the ends of one period.
    eOdD->DataOkresuDo = eDoD;
    eDoD->DataOkresuOd = eOdD;
    Button1 = new QPushButton(QStringLiteral("Wyznacz"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // In a dialog, Enter would otherwise press this button from another field and read the log.
    Button1->setAutoDefault(false);
    auto *lIlosc = new QLabel(QStringLiteral("Ilość wysłanych SMS:"), this);
    lIlosc->setObjectName(QStringLiteral("lIlosc"));
    lSMS = new QLabel(QStringLiteral("0"), this);
    lSMS->setObjectName(QStringLiteral("lSMS"));
    QFont gruby = lSMS->font();
    gruby.setBold(true);
    lSMS->setFont(gruby);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(new TModelWyslanychSMS(Wiersze, this));
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setMinimumSectionSize(16);
    Ekran->verticalHeader()->setDefaultSectionSize(16);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont maly = Ekran->font();
    maly.setPointSizeF(8);
    Ekran->setFont(maly);
    Ekran->horizontalHeader()->setFont(maly);
    Ekran->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setColumnWidth(0, 76);
    Ekran->setColumnWidth(1, 70);
    Ekran->setColumnWidth(2, 230);
    connect(Button1, &QPushButton::clicked, this, &TORaportWyslanychSMS::Button1Click);

    const TDateTime dzis = velmo::today();
    const velmo::DateTimeParts d = velmo::decodeDateTime(dzis);
    // Starts as today so that it holds a usable date even if the call below sets nothing. On 29
    // December the period offered is 1 to 29 December.
    TDateTime pierwszy = dzis;
    velmo::tryEncodeDate(d.year, d.month, 1, pierwszy);
    eOdD->UstawDate(pierwszy);
    eDoD->UstawDate(dzis);
    resize(420, 400);
    Robocze::UstawGradientyFormy(this);
}

// Only the button and the table follow the window's size. At 420 by 400 the button starts at 420 -
// 88 = 332 and the table is 404 by 326, which leaves 8 pixels at the right and bottom.
void TORaportWyslanychSMS::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int w = width(), h = height();
    constexpr int eh = 23;
    findChild<QLabel *>(QStringLiteral("lOd"))->setGeometry(8, 8, 24, eh);
    eOdD->setGeometry(32, 8, 100, eh);
    findChild<QLabel *>(QStringLiteral("lDo"))->setGeometry(142, 8, 24, eh);
    eDoD->setGeometry(166, 8, 100, eh);
    Button1->setGeometry(w - 8 - 80, 7, 80, 25);
    findChild<QLabel *>(QStringLiteral("lIlosc"))->setGeometry(8, 38, 130, eh);
    lSMS->setGeometry(140, 38, 80, eh);
    Ekran->setGeometry(8, 66, w - 16, h - 74);
}

// Empties the list and refreshes before reading, so rows of the previous period are gone even when
// the read fails.
void TORaportWyslanychSMS::Button1Click()
{
    Wiersze.clear();
    // The cast holds because the constructor sets this very model type; putting a proxy model in
    // between would break it.
    auto *model = static_cast<TModelWyslanychSMS *>(Ekran->model());
    model->odswiez();
    if (!RaportWyslanychSMS::Czytaj(PlikLogu, eOdD->PobierzDate(), eDoD->PobierzDate(), Wiersze))
        return; // no log: the count stays as it was
    model->odswiez();
    // Counts the list and not the table's rows, so an empty result gives 0 although the grid shows
    // one blank row.
    lSMS->setText(QString::number(Wiersze.size()));
}
