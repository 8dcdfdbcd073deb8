// Turns the ops of one form into the controls of its page.
#pragma once

#include "forms/parser/FormMap.h"
#include "forms/parser/VarStores.h"

struct FORM_CONTEXT {
  const HII_FORMSET_ENTRY& FormSet;
  const FormMap& Forms;
  VarStoreMap& Stores;
};

EFI_STATUS ParseFormBody(const FORM_CONTEXT& Context, IfrOp Form, PAGE_DESCRIPTOR& Page);

CONTROL_TYPE GetCheckboxControlType(IfrOp Checkbox);

// Stores the control as the page's last one, and starts its refresh event when it has one.
EFI_STATUS AddControlRecord(PAGE_DESCRIPTOR& Page, CONTROL_DESCRIPTOR Control);
