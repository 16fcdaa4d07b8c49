#include "events/ui/ZapytNieaktCache.h"

#include "core/ui/GradientPanel.h"
#include "events/EV_Odczyt.h"
#include "events/ZapytanieNieaktCache.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TOZapytNieaktCache::TOZapytNieaktCache(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OZapytNieaktCache"));
    setWindowTitle(QStringLiteral("OZapytNieaktCache"));
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new velmo::GradientPanel(this);
    outer->addWidget(panel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    Label1 = new QLabel(QStringLiteral("Pamięć podręczna może zawierać niekompletne dane."), panel);
    Label2 = new QLabel(QStringLiteral("Część brakujących danych mogła zostać uzupełniona na serwerze."), panel);
    Label3 = new QLabel(QStringLiteral("Czy odpytać teraz serwer o brakujące dane?"), panel);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label3->setFont(bold);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(4);
    layout->addWidget(Label3);
    layout->addSpacing(8);

    BtnTak = new QPushButton(QStringLiteral("TAK - odpytaj teraz serwer"), panel);
    BtnNie = new QPushButton(QStringLiteral("NIE - wykorzystaj dane zapamiętane"), panel);
    BtnNieDzis = new QPushButton(QStringLiteral("NIE - dziś nie pytaj więcej dla tego pojazdu i okresu"), panel);
    for (QPushButton *b : {BtnTak, BtnNie, BtnNieDzis}) {
        b->setMinimumHeight(28);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    BtnNie->setDefault(true);
    connect(BtnTak, &QPushButton::clicked, this, [this] {
        Odpowiedz = velmo::OdpytajSerwer;
        accept();
    });
    connect(BtnNie, &QPushButton::clicked, this, [this] {
        Odpowiedz = velmo::UzyjZapamietanych;
        accept();
    });
    connect(BtnNieDzis, &QPushButton::clicked, this, [this] {
        Odpowiedz = velmo::NiePytajDzis;
        accept();
    });
    setMinimumWidth(420);
}

void TOZapytNieaktCache::ustawTekst(const QString &text)
{
    Label1->setText(text);
}

void TOZapytNieaktCache::showEvent(QShowEvent *event)
{
    // closing the window any other way answers 0
    Odpowiedz = velmo::UzyjZapamietanych;
    QDialog::showEvent(event);
    BtnNie->setFocus();
}

void zainstalujOknaOdczytuZdarzen()
{
    TOEV_Odczyt::ustawWyborPliku([](bool save) {
        const QString filter = QStringLiteral("Plik metadanych (*.bie)");
        QFileDialog dialog(QApplication::activeWindow(),
                           save ? QStringLiteral("Podaj plik do zapisu trasy")
                                : QStringLiteral("Podaj nazwę pliku z zapisanymi danymi trasy"),
                           QString(), filter);
        dialog.setDefaultSuffix(QStringLiteral("bie"));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    });
    velmo::ustawPytanieNieaktCache([](const QString &text) {
        TOZapytNieaktCache window(QApplication::activeWindow());
        window.ustawTekst(text);
        window.exec();
        return window.Odpowiedz;
    });
}
