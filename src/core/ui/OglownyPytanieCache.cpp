#include "core/ui/OglownyPytanieCache.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TOPytanieNiekompletnyCache::TOPytanieNiekompletnyCache(const QString &tekst, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOPytanieNiekompletnyCache"));
    setWindowTitle(QStringLiteral("Pytanie"));
    setModal(true);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(16, 14, 16, 12);
    lay->setSpacing(12);
    auto *top = new QHBoxLayout();
    top->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(380);
    Label1->setText(tekst + QLatin1Char('\n')
                    + QStringLiteral("Pamięć podręczna może zawierać niekompletne dane."));
    top->addWidget(icon);
    top->addWidget(Label1, 1);
    lay->addLayout(top);

    auto button = [this, lay](const QString &text, int answer) {
        auto *b = new QPushButton(text, this);
        b->setMinimumHeight(28);
        connect(b, &QPushButton::clicked, this, [this, answer] {
            Odpowiedz = answer;
            accept();
        });
        lay->addWidget(b);
        return b;
    };
    BtnTak = button(QStringLiteral("TAK - odpytaj teraz serwer"), 1);
    BtnNieDzis = button(QStringLiteral("NIE - dziś nie pytaj więcej dla tego pojazdu i okresu"), 2);
    BtnNie = button(QStringLiteral("NIE - wykorzystaj dane zapamiętane"), 0);
    BtnNie->setDefault(true);
    BtnNie->setFocus(Qt::OtherFocusReason);
    setFixedSize(sizeHint());
}

int TOPytanieNiekompletnyCache::Zapytaj(const QString &tekst)
{
    TOPytanieNiekompletnyCache dlg(tekst);
    dlg.exec();
    return dlg.Odpowiedz;
}
