// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QSize>
#include <QString>

// A group box that shows a picture before its title. The picture is drawn as
// the style sheet's check-box indicator, so the title makes room for it the
// way it would for a check box.
class IconedGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon WRITE setIcon)
public:
    explicit IconedGroupBox(QWidget* parent = nullptr);

    QString icon() const;
    // A path whose picture does not load keeps the current icon.
    void setIcon(const QString& path);

    // The style sheet that places an icon of the given size before the title:
    // a tall icon also pushes the frame down and raises the title to the
    // icon's middle.
    static QString styleSheetFor(const QString& iconPath, const QSize& iconSize, int fontHeight,
                                 int leftMargin, int labelSpacing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initStyle();
    int leftMargin() const;

    QString m_icon;
    QSize m_iconSize {-1, -1};
};
