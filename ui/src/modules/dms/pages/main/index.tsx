import { DocumentLibrary } from "../../components/library/DocumentLibrary";

export default DocumentLibrary;
