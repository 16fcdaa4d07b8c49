#include "messaging/ui/KomSMS_Raport.h"

#include "core/ui/RoboczeKontrolki.h"
#include "events/PomoceEV.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "reporting/output/DrukPDF.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_SMSy.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace {

QColor qKolor(velmo::TColor c)
{
    return QColor(velmo::kolorR(c), velmo::kolorG(c), velmo::kolorB(c));
}

} // namespace

QVariant TModelRaportuSMS::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    TKomorkaDruku k;
    KomSMSRaport::KomorkaRaportu(m_wiersze, index.column(), index.row(), k);
    switch (role) {
    case Qt::DisplayRole:
        return k.Tekst;
    case Qt::BackgroundRole:
        return qKolor(k.Tlo);
    case Qt::ForegroundRole:
        return qKolor(k.Kolor);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

TOKomSMS_Raport::TOKomSMS_Raport(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TOKomSMS_Raport"));
    setWindowTitle(QStringLiteral("Raport komunikacji SMS"));
    auto *lNumer = new QLabel(QStringLiteral("Numer Tel.:"), this);
    lNumer->setObjectName(QStringLiteral("lNumer"));
    eNrTel = new QLineEdit(this);
    eNrTel->setObjectName(QStringLiteral("eNrTel"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("K"));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz kierowcę"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("P"));
    SpeedButton2->setToolTip(QStringLiteral("Wybierz pojazd"));
    auto *lOd = new QLabel(QStringLiteral("Od:"), this);
    lOd->setObjectName(QStringLiteral("lOd"));
    auto *lDo = new QLabel(QStringLiteral("Do:"), this);
    lDo->setObjectName(QStringLiteral("lDo"));
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eOdD->RodzajDaty = 'p';
    eOdD->DataOkresuDo = eDoD;
    eDoD->DataOkresuOd = eOdD;
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("PDF"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Eksport do PDF"));
    BitBtn2->setAutoDefault(false);
    BitBtn3 = new QPushButton(QStringLiteral("CSV"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Eksport do Excel (CSV)"));
    BitBtn3->setAutoDefault(false);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(new TModelRaportuSMS(Wiersze, this));
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setMinimumSectionSize(16);
    Ekran->verticalHeader()->setDefaultSectionSize(16);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont maly = Ekran->font();
    maly.setPointSizeF(8);
    Ekran->setFont(maly);
    const QFontMetrics fm(maly);
    Ekran->setColumnWidth(0, 16 + 6);
    Ekran->setColumnWidth(
            1, std::max(110, fm.horizontalAdvance(QStringLiteral("2026-12-28 00:00:00")) + 8));
    Ekran->setColumnWidth(2, 227);

    connect(bWyznacz, &QPushButton::clicked, this, &TOKomSMS_Raport::bWyznaczClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TOKomSMS_Raport::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TOKomSMS_Raport::SpeedButton2Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TOKomSMS_Raport::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TOKomSMS_Raport::BitBtn3Click);

    eOdD->UstawDate(std::floor(PomoceEV::PoczatekTygodnia()));
    eDoD->UstawDate(velmo::now());
    setMinimumWidth(720);
    resize(760, 420);
    Robocze::UstawGradientyFormy(this);
}

void TOKomSMS_Raport::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // right below the main window, as wide, down to the work area's bottom unless the options
    // keep the report windows' heights
    if (!e->spontaneous())
        velmo::placeUnderMainWindow(this);
}

void TOKomSMS_Raport::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int w = width(), h = height();
    constexpr int eh = 23;
    findChild<QLabel *>(QStringLiteral("lNumer"))->setGeometry(5, 6, 70, eh);
    eNrTel->setGeometry(77, 6, 120, eh);
    SpeedButton1->setGeometry(200, 6, eh, eh);
    SpeedButton2->setGeometry(225, 6, eh, eh);
    findChild<QLabel *>(QStringLiteral("lOd"))->setGeometry(258, 6, 24, eh);
    eOdD->setGeometry(282, 6, 100, eh);
    findChild<QLabel *>(QStringLiteral("lDo"))->setGeometry(390, 6, 24, eh);
    eDoD->setGeometry(414, 6, 100, eh);
    // the two exports right after the period, "Wyznacz" at the right edge
    BitBtn2->setGeometry(eDoD->geometry().right() + 12, 5, 44, 25);
    BitBtn3->setGeometry(BitBtn2->geometry().right() + 4, 5, 44, 25);
    bWyznacz->setGeometry(std::max(BitBtn3->geometry().right() + 8, w - 5 - 80), 5, 80, 25);
    Ekran->setGeometry(5, 35, w - 10, h - 40);
    Ekran->setColumnWidth(
            2, std::max(60, Ekran->width() - Ekran->columnWidth(0) - Ekran->columnWidth(1) - 30));
}

void TOKomSMS_Raport::KomorkaRaportu(int kolumna, int wiersz, TKomorkaDruku &komorka) const
{
    KomSMSRaport::KomorkaRaportu(Wiersze, kolumna, wiersz, komorka);
}

void TOKomSMS_Raport::bWyznaczClick()
{
    TOBXML_SMS wyslane, odebrane;
    wyslane.UstawPlik(QStringLiteral("SMSWys.xml"));
    odebrane.UstawPlik(QStringLiteral("SMSOdb.xml"));
    wyslane.Wczytaj();
    odebrane.Wczytaj();
    Wiersze = KomSMSRaport::Wyznacz(odebrane, wyslane, eNrTel->text(), eOdD->PobierzDate(),
                                    eDoD->PobierzDate());
    static_cast<TModelRaportuSMS *>(Ekran->model())->odswiez();
}

void TOKomSMS_Raport::SpeedButton1Click()
{
    if (const std::optional<QString> telefon = KomSMS::TelefonWybranegoKierowcy())
        eNrTel->setText(*telefon);
}

void TOKomSMS_Raport::SpeedButton2Click()
{
    if (const std::optional<QString> telefon = KomSMS::TelefonWybranegoPojazdu())
        eNrTel->setText(*telefon);
}

void TOKomSMS_Raport::BitBtn2Click()
{
    TODrukPDF pdf;
    pdf.LiczbaKolumn = 3;
    pdf.OstatniWiersz = int(Wiersze.size()) - 1;
    pdf.Komorka = [this](int k, int w, TKomorkaDruku &c) {
        KomorkaRaportu(k, w, c);
    };
    pdf.Eksportuj(KomSMSRaport::TytulyPDF(eNrTel->text(), eOdD->PobierzDate(), eDoD->PobierzDate()),
                  false);
}

void TOKomSMS_Raport::BitBtn3Click()
{
    TODrukPDF pdf;
    pdf.LiczbaKolumn = 3;
    pdf.OstatniWiersz = int(Wiersze.size()) - 1;
    pdf.Komorka = [this](int k, int w, TKomorkaDruku &c) {
        KomorkaRaportu(k, w, c);
    };
    pdf.EksportujCSVDoPliku();
}
