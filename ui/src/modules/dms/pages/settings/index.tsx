import { DmsSettingsPage } from "../../manage/DmsSettingsPage";

export default DmsSettingsPage;
