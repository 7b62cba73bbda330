import { EntriesPage } from "../../entries/EntriesPage";

export default EntriesPage;
