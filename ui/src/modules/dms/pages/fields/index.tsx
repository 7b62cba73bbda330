import { CustomFieldsPage } from "../../manage/CustomFieldsPage";

export default CustomFieldsPage;
