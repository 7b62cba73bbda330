import { ScanWizard } from "../../capture/wizard/ScanWizard";

export default ScanWizard;
