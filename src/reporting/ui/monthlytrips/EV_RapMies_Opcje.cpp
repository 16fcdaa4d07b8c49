/*
 * Lets the user pick one of five report modes and a maximum stop time, and keeps both in an INI
 * file. m_tryb is the accepted mode, while the radio buttons hold a choice that is not yet
 * accepted: OKBtnClick copies the buttons into m_tryb and saves, and pokazTryb copies m_tryb back
 * to the buttons. The stop time has no such second copy, as the edit's text is itself the value
 * that is read and written. SetFolder has to come before Load or Save, because it builds the file
 * path they use.
 */
#include "reporting/ui/monthlytrips/EV_RapMies_Opcje.h"

#include "core/PlikIni.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString &rmoSekcja()
{
    static const QString s = QStringLiteral("USTAWIENIA");
    return s;
}

} // namespace

TOEV_RaportMies_Opcje::TOEV_RaportMies_Opcje(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("OEV_RaportMies_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    auto *grupa = new QGroupBox(QStringLiteral("Twórz raport na podstawie"), this);
    grupa->setObjectName(QStringLiteral("ModeRadioGroup"));
    auto *g = new QVBoxLayout(grupa);
    const char *const teksty[kLiczbaTrybow]
            = {"Okresów zaawansowanych", "Dni specjalnych i kalendarza",
               "Komunikatora (terminal kabinowy)", "Wejście jazda prywatna/służbowa",
               "Aplikacja mobilna"};
    // The position in teksty is the mode number itself: it names the button, indexes m_radio and
    // is what Save writes. Reordering the texts would change the meaning of modes already stored
    // in files.
    for (int i = 0; i < kLiczbaTrybow; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(teksty[i]), grupa);
        r->setObjectName(QStringLiteral("rbTryb%1").arg(i));
        g->addWidget(r);
        m_radio[std::size_t(i)] = r;
    }
    root->addWidget(grupa);

    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(new QLabel(QStringLiteral("Maksymalny czas postoju"), this));
    m_minuty = new QLineEdit(this);
    m_minuty->setObjectName(QStringLiteral("MaxStopTimeTextEdit"));
    m_minuty->setFixedWidth(60);
    m_minuty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wiersz->addWidget(m_minuty);
    wiersz->addWidget(new QLabel(QStringLiteral("min."), this));
    m_ikona = new QLabel(this);
    m_ikona->setObjectName(QStringLiteral("MaxStopTimeErrorIcon"));
    m_ikona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    m_ikona->setFixedSize(16, 16);
    // the place stays when hidden, so that the row does not move
    QSizePolicy p = m_ikona->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    m_ikona->setSizePolicy(p);
    m_ikona->hide();
    wiersz->addWidget(m_ikona);
    wiersz->addStretch(1);
    root->addLayout(wiersz);
    // The check runs when editing ends, on Enter or on leaving the edit, and not at each key, so a
    // half-typed number raises no error.
    connect(m_minuty, &QLineEdit::editingFinished, this,
            &TOEV_RaportMies_Opcje::MaxStopTimeTextEditPropertiesValidate);

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    m_anuluj->setObjectName(QStringLiteral("CancelBtn"));
    // Enter in the minutes edit validates it and presses no button
    for (QPushButton *b : {m_ok, m_anuluj}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(80);
        przyciski->addWidget(b);
    }
    root->addLayout(przyciski);
    connect(m_ok, &QPushButton::clicked, this, &TOEV_RaportMies_Opcje::OKBtnClick);
    connect(m_anuluj, &QPushButton::clicked, this, &TOEV_RaportMies_Opcje::CancelBtnClick);
    m_minuty->setText(QStringLiteral("2"));
    // Checks the button of the initial mode 2, so that one button is checked even before Load
    // runs.
    pokazTryb(m_tryb);
}

void TOEV_RaportMies_Opcje::SetFolder(const QString &folder)
{
    m_folder = folder;
    m_plik = QDir(folder).filePath(QStringLiteral("ustawienia.ini"));
}

void TOEV_RaportMies_Opcje::Load()
{
    velmo::TPlikIni ini;
    // Both the existence and the reading of the file have to succeed; a key missing from a
    // readable file falls back to the same defaults, 2 and "2", one by one.
    if (QFileInfo::exists(m_plik) && ini.Czytaj(m_plik)) {
        m_tryb = ini.CzytajLiczbe(rmoSekcja(), QStringLiteral("Wyliczanie"), 2);
        m_minuty->setText(ini.CzytajTekst(rmoSekcja(), QStringLiteral("MaksCzasPostoju"),
                                          QStringLiteral("2")));
    } else {
        m_tryb = 2;
        m_minuty->setText(QStringLiteral("2"));
        // Save writes m_tryb and the edit's text, so both are set to the defaults before this
        // call.
        Save();
    }
    pokazTryb(m_tryb);
}

bool TOEV_RaportMies_Opcje::Save()
{
    velmo::TPlikIni ini;
    // The file is read into ini first because Zapisz writes what ini holds; the two keys below
    // then replace their old values.
    ini.Czytaj(m_plik); // other keys of the file are kept
    ini.PiszLiczbe(rmoSekcja(), QStringLiteral("Wyliczanie"), m_tryb);
    ini.PiszTekst(rmoSekcja(), QStringLiteral("MaksCzasPostoju"), m_minuty->text());
    QDir().mkpath(m_folder);
    return ini.Zapisz(m_plik);
}

QString TOEV_RaportMies_Opcje::MaksCzasPostoju() const
{
    return m_minuty->text();
}

void TOEV_RaportMies_Opcje::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Running FormShow then would put the buttons back to m_tryb and lose a choice not
    // yet accepted.
    if (!event->spontaneous())
        FormShow();
}

void TOEV_RaportMies_Opcje::FormShow()
{
    pokazTryb(m_tryb);
    Robocze::UstawGradientyFormy(this);
}

void TOEV_RaportMies_Opcje::OKBtnClick()
{
    // Taken from the buttons before Save, which writes m_tryb. If the file cannot be written, the
    // user is told and the new mode still holds in memory, because the dialog is accepted either
    // way.
    m_tryb = wybranyTryb();
    if (!Save())
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Nie udało się zapisać pliku: ") + m_plik,
                               QStringLiteral("Uwaga"));
    accept();
}

void TOEV_RaportMies_Opcje::CancelBtnClick()
{
    // m_tryb was not touched by clicks on the buttons, so showing it again drops the choice made
    // since the dialog opened.
    pokazTryb(m_tryb);
    reject();
}

QString TOEV_RaportMies_Opcje::BladCzasuPostoju(const QString &tekst)
{
    bool ok = false;
    // toInt sets ok to false for empty text, fractions and numbers too large for an int. " 15 " is
    // trimmed and passes, "2.5" gets the first error, "-1" the second, and "0" passes.
    const int m = tekst.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Wartość musi być liczbą całkowitą");
    if (m < 0)
        return QStringLiteral("Wartość musi być liczbą dodatnią");
    return QString();
}

QString TOEV_RaportMies_Opcje::MaxStopTimeTextEditPropertiesValidate()
{
    const QString blad = BladCzasuPostoju(m_minuty->text());
    m_ikona->setToolTip(blad);
    m_minuty->setToolTip(blad);
    // An empty error text means a valid number, so the same string fills the tooltips and decides
    // whether the icon shows.
    m_ikona->setVisible(!blad.isEmpty());
    return blad;
}

int TOEV_RaportMies_Opcje::wybranyTryb() const
{
    for (int i = 0; i < kLiczbaTrybow; ++i)
        if (m_radio[std::size_t(i)]->isChecked())
            return i;
    return m_tryb;
}

void TOEV_RaportMies_Opcje::pokazTryb(int tryb)
{
    // A mode outside 0..4, which a file may hold, leaves the checked button as it was instead of
    // indexing past m_radio.
    if (tryb >= 0 && tryb < kLiczbaTrybow)
        m_radio[std::size_t(tryb)]->setChecked(true);
}
