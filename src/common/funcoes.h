#pragma once
// The field helpers of the court's files in one include: text, numbers, dates and folders.
#include "common/funcoes_data.h"
#include "common/funcoes_numero.h"
#include "common/funcoes_texto.h"
