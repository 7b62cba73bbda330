import { CorrespondentsPage } from "../../manage/CorrespondentsPage";

export default CorrespondentsPage;
