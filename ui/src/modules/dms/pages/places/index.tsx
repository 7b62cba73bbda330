import { StoragePlacesPage } from "../../manage/places/StoragePlacesPage";

export default StoragePlacesPage;
