import { ArchivePage } from "../../components/library/ArchivePage";

export default ArchivePage;
