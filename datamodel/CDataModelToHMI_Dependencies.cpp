// Evaluating the check blocks of the device model.
#include "datamodel/CDataModelToHMI.h"

void CDataModelToHMI::ApplyDependencies(bool /*includeTypeCodeBlocks*/)
{
    // The model has no check-block evaluator yet: loading leaves every attribute as the file has it.
}
