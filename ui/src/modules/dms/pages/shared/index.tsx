import { SharedDocumentsPage } from "../../components/library/SharedDocumentsPage";

export default SharedDocumentsPage;
