import { DocumentViewPage } from "../../../view/DocumentViewPage";

export default DocumentViewPage;
