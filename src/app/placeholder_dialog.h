// SPDX-License-Identifier: MIT
// Stands in for a step's form until that form is part of the configurator.
#pragma once

#include "widgets/dialog_frame.h"
#include "widgets/localizable.h"

class Messages;
class QLabel;

class TFPlaceholder final : public FramedDialog, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFPlaceholder)
public:
    // captionNumber: the catalogue text of the step, shown as the window caption.
    TFPlaceholder(const Messages &messages, int captionNumber, const QString &objectName,
                  QWidget *parent = nullptr);

    void Set_Lang() override;

private:
    const Messages &m_messages;
    int m_captionNumber;
    TitlePanel *m_header = nullptr;
    DialogButtons m_buttons{};
};
