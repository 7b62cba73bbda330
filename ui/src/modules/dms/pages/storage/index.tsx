import { StorageStatsPage } from "../../manage/StorageStatsPage";

export default StorageStatsPage;
