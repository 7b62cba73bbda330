import { ArchivePlacesPage } from "../../manage/ArchivePlacesPage";

export default ArchivePlacesPage;
